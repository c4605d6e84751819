/*
 * Turns three signals of the ads service into analytics: finished videos, videos that could not be
 * displayed and interstitials that went away. RegisterListeners waits for the service and then
 * hooks up the handlers, which read the counters but do not change them. A missing video passes
 * through a cooldown for its location before it is logged.
 */
#include "Korrin/Adverts/AdsAnalyticsModule.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Adverts {

namespace {

constexpr double COOLDOWN_SECONDS = 15;

bool IsFallback(const Ref<IAdInfo>& adInfo) {
    return adInfo && adInfo->IsFallbackAd();
}

}  // namespace

REFLECT(AdsAnalyticsModule, AAnalyticsModule) {
    FIELD(AdsWatchedEligibleValues);
    FIELD(_RewardedAdsWatched);
    FIELD(_InterstitialAdsWatched);
}

// Entries past the limit are dropped first, so an entry still left for the location means a
// refusal. A refusal does not renew the entry's time. After a report at 0 seconds, requests at 10
// and at exactly 15 are refused, and one at 20 is reported again.
bool VideoAdNotAvailableTrackingCooldownHelper::ShouldReport(const std::string& locationId) {
    const DateTime now = Clock::UtcNow();
    const DateTime limit = now - TimeSpan::FromSeconds(COOLDOWN_SECONDS);
    std::erase_if(_entries, [&](const CooldownEntry& entry) { return entry.Time < limit; });
    if (std::ranges::find(_entries, locationId, &CooldownEntry::LocationId) != _entries.end()) return false;
    _entries.push_back({locationId, now});
    return true;
}

void AdsAnalyticsModule::RegisterListeners() {
    AGame::WhenService<IAds>()->Then(this, [this](const Weak<IAds>& ads) {
        if (!ads) return;
        // Through the module's own helper, so that each ends when the module goes.
        RegisterSignalListener(*ads, ads->OnRewardedVideoCompletedSignal, &AdsAnalyticsModule::OnVideoWatched);
        RegisterSignalListener(*ads, ads->OnInterstitialVisibleChangeSignal,
                               &AdsAnalyticsModule::OnInterstitialVisibleChange);
        RegisterSignalListener(*ads, ads->OnRewardedVideoFailedToDisplaySignal,
                               &AdsAnalyticsModule::OnVideoNotAvailable);
    });
}

void AdsAnalyticsModule::OnVideoWatched(std::string locationID, Ref<IAdInfo> adInfo) {
    if (!_RewardedAdsWatched) return Debug::LogError("RewardedAdsWatched variable is not assigned.", this);
    const int watched = _RewardedAdsWatched->Value();
    Analytics()->SetUserProperty(USER_PROP_REW_ADS_WATCHED, std::to_string(watched));
    LogEvent(EVENT_VIDEO_AD_WATCH)
        .ParamContext(Analytics()->LastScreenClass() + "_" + locationID)
        .Param(EVENT_VIDEO_AD_FALLBACK, IsFallback(adInfo) ? 1 : 0);
    // The count must equal a listed value, not just pass it: with the default list a count of 5
    // logs user_ads_watched_5 and a count of 6 logs no conversion.
    if (std::ranges::count(AdsWatchedEligibleValues, watched) > 0)
        LogConversionEvent(fmt::format("user_ads_watched_{0}", watched));
}

void AdsAnalyticsModule::OnVideoNotAvailable(std::string locationID, Ref<IAdInfo>) {
    if (_videoAdNotAvailableTrackingCooldownHelper.ShouldReport(locationID))
        LogEvent(EVENT_VIDEO_AD_NOT_AVAILABLE).ParamContext(locationID);
}

void AdsAnalyticsModule::OnInterstitialVisibleChange(bool visible, Ref<IAdInfo> adInfo) {
    // Reported when the ad goes away, not when it appears. An ad without info does not count as a
    // fallback, so it goes on to the report.
    if (visible || IsFallback(adInfo)) return;
    if (!_InterstitialAdsWatched) return Debug::LogError("InterstitialAdsWatched variable is not assigned.", this);
    Analytics()->SetUserProperty(USER_PROP_INTER_ADS_WATCHED, std::to_string(_InterstitialAdsWatched->Value()));
}

}  // namespace Korrin::inline Adverts
