/*
 * Spreads each ad request over an ordered list of networks, any of which may be gone or may lack a
 * given format. Formats turns the list into a view of the live formats of one kind, and nearly
 * every query and show call runs over that view. Queries ask whether any format says yes; show
 * calls go through the networks in list order and stop at the first that starts an ad. LoadRoutine
 * links the networks' signals and then loads them one after another. Banner calls also signal
 * before and after a change, so listeners can follow it.
 */
#include "Korrin/Adverts/MultiSourceAdsManager.h"

#include <algorithm>
#include <ranges>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

using std::ranges::any_of;

namespace {

// A lambda instead of a member pointer, because a call through a member pointer cannot use default
// arguments.
constexpr auto IS_LOADED = [](const auto* format) { return format->IsLoaded(); };

}  // namespace

REFLECT(MultiSourceAdsManager, BaseAdsManager) {
    FIELD(_Adverts);
}

template <class Format>
auto MultiSourceAdsManager::Formats(Format* (AAdverts::*kind)() const) const {
    // The view is lazy and refers to _Adverts itself, so the list must not change while a view is
    // in use. Dead networks and missing formats both become null here and are dropped by the
    // filter. The getter runs again when a passing element is read, so it should be cheap and free
    // of side effects.
    return _Adverts | std::views::transform([kind](const Weak<AAdverts>& network) {
               return network ? (*network.*kind)() : nullptr;
           }) |
           std::views::filter([](const Format* format) { return format != nullptr; });
}

template <class Format>
bool MultiSourceAdsManager::ShowFirst(Format* (AAdverts::*kind)() const, const std::string& placementID) {
    for (Format* format : Formats(kind)) {
        // The info is set before the show, so it is already in place while the ad starts, and is
        // cleared again if the show fails. If the first network refuses and the second starts, the
        // second's info is the one that stays.
        if (const Ref<IAdInfo> info = format->TryGetCurrentAdInfo()) SetCurrentAdInfo(info.Get());
        if (format->ShowIfReady(placementID)) return true;
        SetCurrentAdInfo(nullptr);
    }
    return false;
}

Task<> MultiSourceAdsManager::LoadRoutine(ProgressCallback progress) {
    co_await BaseAdsManager::LoadRoutine(progress);
    // Signals are linked before any load starts, so nothing that a network raises while loading is
    // missed.
    for (const Weak<AAdverts>& network : _Adverts) LinkAdvertSignals(network.Get());
    if (_MockAdverts) co_await _MockAdverts->Load({});
    // Loads run in sequence: the second network starts only when the first has finished. The loop
    // keeps its place in _Adverts while it is suspended, so the list must not be changed until the
    // routine ends. Each network is tested just before its own load, since it may have been
    // destroyed during an earlier one.
    for (const Weak<AAdverts>& network : _Adverts) {
        if (network) co_await network->Load({});
    }
}

void MultiSourceAdsManager::SetIsDeveloper(bool developer) {
    // Stored first, so that anything run by the update reads the new value from IsDeveloper.
    _isDeveloper = developer;
    ForceAdsAvailabilityUpdate();
}

bool MultiSourceAdsManager::IsPopupReady() const {
    return any_of(Formats(&AAdverts::Popup), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveAppOpenReady() const {
    return any_of(Formats(&AAdverts::AppOpen), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveInterstitialReady() const {
    return any_of(Formats(&AAdverts::Interstitial), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveRewardedInterstitialReady() const {
    return any_of(Formats(&AAdverts::RewardedInterstitial), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveRewardedVideoReady() const {
    return any_of(Formats(&AAdverts::RewardedVideo), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveOfferWallReady() const {
    return any_of(Formats(&AAdverts::OfferWall), IS_LOADED);
}

bool MultiSourceAdsManager::IsLiveBannerReady(BannerPosition position, BannerSize size) const {
    // Banners need a check of their own, because they are loaded per position and size.
    return any_of(Formats(&AAdverts::Banner), [&](const IBannerAds* ads) { return ads->IsLoaded(position, size); });
}

bool MultiSourceAdsManager::IsAppOpenVisible() const {
    return any_of(Formats(&AAdverts::AppOpen), &IAd::IsVisible);
}

bool MultiSourceAdsManager::IsInterstitialVisible() const {
    return any_of(Formats(&AAdverts::Interstitial), &IAd::IsVisible);
}

bool MultiSourceAdsManager::IsRewardedInterstitialVisible() const {
    return any_of(Formats(&AAdverts::RewardedInterstitial), &IAd::IsVisible);
}

bool MultiSourceAdsManager::IsRewardedVideoVisible() const {
    return any_of(Formats(&AAdverts::RewardedVideo), &IAd::IsVisible);
}

bool MultiSourceAdsManager::IsOfferWallVisible() const {
    return any_of(Formats(&AAdverts::OfferWall), &IAd::IsVisible);
}

bool MultiSourceAdsManager::IsBannerSetToVisible() const {
    return any_of(Formats(&AAdverts::Banner), &IBannerAds::IsSetToVisible);
}

bool MultiSourceAdsManager::ShowLiveInterstitialIfReady(const std::string& placementID) {
    return ShowFirst(&AAdverts::Interstitial, placementID);
}

bool MultiSourceAdsManager::ShowLiveRewardedVideoIfReady(const std::string& placementID) {
    return ShowFirst(&AAdverts::RewardedVideo, placementID);
}

bool MultiSourceAdsManager::ShowLiveRewardedInterstitialIfReady(const std::string& placementID) {
    return ShowFirst(&AAdverts::RewardedInterstitial, placementID);
}

bool MultiSourceAdsManager::ShowLiveAppOpenIfReady(const std::string& placementID) {
    // any_of stops at the first true, so once one network has started its ad the later ones are
    // not asked. Unlike ShowFirst, this does not touch the current ad info.
    return any_of(Formats(&AAdverts::AppOpen), [&](IAppOpenAds* ads) { return ads->ShowIfReady(placementID); });
}

bool MultiSourceAdsManager::ShowLiveOfferWallIfReady(const std::string& placementID) {
    return any_of(Formats(&AAdverts::OfferWall), [&](IOfferWallAds* ads) { return ads->ShowIfReady(placementID); });
}

bool MultiSourceAdsManager::ShowPopupIfReady(const std::string& sourceForAnalytics) {
    // Tested before any network is asked, so a player with remove-ads never causes a show attempt.
    if (HasRemoveAds()) return false;
    return any_of(Formats(&AAdverts::Popup), [&](IPopupAds* ads) { return ads->ShowIfReady(sourceForAnalytics); });
}

Ref<Promise<OfferWallCurrencyUpdates>> MultiSourceAdsManager::GetOfferWallCurrencyUpdate() {
    // Stays null when no network has an offer wall, so callers must test the result.
    Ref<Promise<OfferWallCurrencyUpdates>> answer;
    for (IOfferWallAds* ads : Formats(&AAdverts::OfferWall)) answer = ads->GetCurrencyUpdate();
    return answer;
}

bool MultiSourceAdsManager::PreloadBanner(BannerPosition position, BannerSize size) {
    // Not const, because a filter view can only be walked through a non-const object.
    auto banners = Formats(&AAdverts::Banner);
    for (IBannerAds* ads : banners) ads->Preload(position, size);
    // True means that at least one network has a banner format and was asked, not that a banner
    // has loaded.
    return !banners.empty();
}

bool MultiSourceAdsManager::ShowLiveBannerIfReady(BannerPosition position, BannerSize size) {
    // This goes out before any network is asked and so announces an attempt; only the second
    // signal says that a banner came up.
    OnBannerBeforeVisibilityChangedSignal.Dispatch(true);
    const bool shown =
        any_of(Formats(&AAdverts::Banner), [&](IBannerAds* ads) { return ads->ShowIfReady(position, size); });
    if (shown) OnBannerVisibilityChangeSignal.Dispatch(true);
    return shown;
}

void MultiSourceAdsManager::HideBanner(BannerPosition position) {
    TakeBannersDown([position](IBannerAds& ads) { ads.Hide(position); });
}

void MultiSourceAdsManager::DestroyBanner() {
    TakeBannersDown(&IBannerAds::DestroyBanner);
}

// Both signals go out even when no banner was up. Networks whose banner is not set to visible are
// left alone, so a banner that is only preloaded survives DestroyBanner.
void MultiSourceAdsManager::TakeBannersDown(const std::function<void(IBannerAds&)>& takeDown) {
    OnBannerBeforeVisibilityChangedSignal.Dispatch(false);
    for (IBannerAds* ads : Formats(&AAdverts::Banner)) {
        if (ads->IsSetToVisible()) takeDown(*ads);
    }
    OnBannerVisibilityChangeSignal.Dispatch(false);
}

}  // namespace Korrin
