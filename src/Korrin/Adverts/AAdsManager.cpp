/*
 * Turns the ad networks' callbacks into signals for the game. Most reports go through Post, which
 * carries their values to the main thread, or through PostReadiness, which drops the reported flag
 * and asks the manager again on arrival. When a rewarded ad, an interstitial or the offer wall is
 * hidden, the ads context and the crash report's ad entry are cleared before the news is posted. A
 * report still on its way when the manager is gone is dropped.
 */
#include "Korrin/Adverts/AAdsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/AdsAnalyticsModule.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Adverts {

REFLECT(AAdsManager, ALoadableServiceManager<>) {}

// The argument types are deduced from the signal alone, so a caller may pass whatever converts to
// them.
template <class... Args>
void AAdsManager::Post(Signal<Args...>& signal, std::type_identity_t<Args>... values) {
    // The values are captured as copies, because the network's own arguments may be gone by the
    // time this runs. The signal is captured by reference and is a member of this manager, so self
    // has to be tested before it is touched.
    AGame::CallOnMainThread([self = Weak<AAdsManager>(this), &signal, values...] {
        if (self) signal.Dispatch(values...);
    });
}

// Takes the question and not its answer: if one network reports a loss while another still has an
// ad, listeners hear what the manager as a whole says at that moment.
void AAdsManager::PostReadiness(Signal<bool>& signal, bool (IAds::*isReady)() const) {
    AGame::CallOnMainThread([self = Weak<AAdsManager>(this), &signal, isReady] {
        if (self) signal.Dispatch((*self.*isReady)());
    });
}

// Dispatches at once on the calling thread, unlike the networks' reports.
void AAdsManager::UpdateRewardedInterstitialAvailability() {
    OnRewardedInterstitialAvailabilityChangeSignal.Dispatch(IsRewardedInterstitialReady());
}

// Repeats the present readiness of these formats even if nothing has changed, so that a listener
// who missed the earlier news can catch up.
void AAdsManager::ForceAdsAvailabilityUpdate() {
    OnAppOpenLoadedSignal.Dispatch(IsAppOpenReady());
    OnInterstitialLoadedSignal.Dispatch(IsInterstitialReady());
    OnOfferWallLoadedChangeSignal.Dispatch(IsOfferWallReady());
    OnPopupLoadedSignal.Dispatch(IsPopupReady());
    UpdateRewardedInterstitialAvailability();
    UpdateRewardedVideoAvailability();
}

void AAdsManager::OnWake() {
    ALoadableServiceManager::OnWake();
    Owner().GetOrAddComponent<AdsAnalyticsModule>();
}

void AAdsManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    // The signals carry different argument types, so they cannot share a list; the fold clears
    // them one by one. A new signal has to be added to the call below by hand.
    const auto clear = [](auto&... signals) { (signals.RemoveAllListeners(), ...); };
    clear(OnRewardedVideoAvailabilityChangeSignal, OnRewardedVideoCompletedSignal, OnRewardedVideoVisibleChangeSignal,
          OnRewardedVideoFailedToDisplaySignal, OnRewardedInterstitialAvailabilityChangeSignal,
          OnRewardedInterstitialCompletedSignal, OnRewardedInterstitialVisibleChangeSignal,
          OnRewardedInterstitialFailedToDisplaySignal, OnPopupLoadedSignal, OnPopupClosedSignal,
          OnInterstitialLoadedSignal, OnInterstitialVisibleChangeSignal, OnInterstitialFailedToDisplaySignal,
          OnOfferWallLoadedChangeSignal, OnOfferWallVisibleChangeSignal, OnOfferWallCurrencyChangeSignal,
          OnBannerSetToVisibleChangeSignal, OnBannerVisibilityChangeSignal, OnAppOpenLoadedSignal,
          OnAppOpenVisibleChangeSignal, OnAppOpenFailedToDisplaySignal);
}

void AAdsManager::SetAdsContext(AdsContext context) {
    // Listeners hear of the context before the crash key changes.
    AdsContextChangedSignal.Dispatch(context);
    UniversalCrashAnalytics::SetCustomKey(ADS_CONTEXT_CRASH_KEY, EnumName(context));
}

void AAdsManager::SetCurrentAdInfo(const IAdInfo* info) {
    // Writes the unit and the network as "unit:network". Without an ad it writes "None", so that a
    // later crash is not put down to an ad that has already closed.
    UniversalCrashAnalytics::SetCustomKey(ADS_INFO_CRASH_KEY,
                                          info ? info->AdUnitIdentifier() + ":" + info->NetworkName() : "None");
}

void AAdsManager::OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    Post(OnRewardedVideoCompletedSignal, uniqueVideoID, adInfo);
}

void AAdsManager::OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible) {
    // Clearing comes before posting, so that a listener who starts the next ad from this news does
    // not have its new context wiped. The other reports that clear keep the same order.
    ClearContextIfHidden(visible);
    Post(OnRewardedVideoVisibleChangeSignal, uniqueVideoID, visible);
}

void AAdsManager::OnRewardedInterstitialCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    Post(OnRewardedInterstitialCompletedSignal, uniqueVideoID, adInfo);
}

void AAdsManager::OnRewardedInterstitialVisibleChange(const std::string& uniqueVideoID, bool visible) {
    ClearContextIfHidden(visible);
    Post(OnRewardedInterstitialVisibleChangeSignal, uniqueVideoID, visible);
}

void AAdsManager::OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo) {
    ClearContextIfHidden(visible);
    Post(OnInterstitialVisibleChangeSignal, visible, adInfo);
}

void AAdsManager::OnOfferWallVisibleChange(bool visible) {
    ClearContextIfHidden(visible);
    Post(OnOfferWallVisibleChangeSignal, visible);
}

void AAdsManager::OnAppOpenVisibleChange(bool visible) {
    Post(OnAppOpenVisibleChangeSignal, visible);
}

// The flag stays unnamed because it speaks for one network only; the other loaded reports ignore
// theirs too.
void AAdsManager::OnRewardedVideoAvailabilityChange(bool) {
    PostReadiness(OnRewardedVideoAvailabilityChangeSignal, &IAds::IsRewardedVideoReady);
}

void AAdsManager::OnRewardedVideoFailedToDisplay(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    Post(OnRewardedVideoFailedToDisplaySignal, uniqueVideoID, adInfo);
}

void AAdsManager::OnRewardedInterstitialAvailabilityChange(bool) {
    PostReadiness(OnRewardedInterstitialAvailabilityChangeSignal, &IAds::IsRewardedInterstitialReady);
}

void AAdsManager::OnRewardedInterstitialFailedToDisplay(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    Post(OnRewardedInterstitialFailedToDisplaySignal, uniqueVideoID, adInfo);
}

void AAdsManager::OnPopupLoaded(bool) {
    PostReadiness(OnPopupLoadedSignal, &IAds::IsPopupReady);
}

void AAdsManager::OnPopupClosed() {
    Post(OnPopupClosedSignal);
}

void AAdsManager::OnInterstitialLoaded(bool) {
    PostReadiness(OnInterstitialLoadedSignal, &IAds::IsInterstitialReady);
}

void AAdsManager::OnInterstitialFailedToDisplay(const Ref<IAdInfo>& adInfo) {
    Post(OnInterstitialFailedToDisplaySignal, adInfo);
}

void AAdsManager::OnOfferWallLoadedChange(bool) {
    PostReadiness(OnOfferWallLoadedChangeSignal, &IAds::IsOfferWallReady);
}

void AAdsManager::OnOfferWallCurrencyChange(const OfferWallCurrencyUpdates& currencyUpdate,
                                            const std::string& customWalletID) {
    Post(OnOfferWallCurrencyChangeSignal, currencyUpdate, customWalletID);
}

void AAdsManager::OnAppOpenLoaded(bool) {
    PostReadiness(OnAppOpenLoadedSignal, &IAds::IsAppOpenReady);
}

void AAdsManager::OnAppOpenFailedToDisplay(const Ref<IAdInfo>& adInfo) {
    Post(OnAppOpenFailedToDisplaySignal, adInfo);
}

// Showing an ad changes nothing here; only hiding resets the context and the ad entry.
void AAdsManager::ClearContextIfHidden(bool visible) {
    if (visible) return;
    SetAdsContext(AdsContext::None);
    SetCurrentAdInfo(nullptr);
}

}  // namespace Korrin::inline Adverts
