/*
 * Tries the networks of _Adverts in turn for each show request and stops at the first that
 * accepts. Full-screen formats go through ShowFirst, which also keeps the current ad info in step
 * with the network being tried. Banners differ: one network is enough to show, but taking down
 * reaches each network whose banner is set to visible. Banner changes are framed by a signal
 * before and a signal after.
 */
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Adverts::inline Managers {

using std::ranges::any_of;

REFLECT(MultiSourceAdsManager, ANetworkListAdsManager) {
    FIELD(_Adverts);
}

template <class Format>
bool MultiSourceAdsManager::ShowFirst(Format* (AAdverts::*kind)() const, const std::string& placementID) {
    // The info is set before the show, so it is already in place for whatever the show sets off. A
    // refusal clears it again, and a success leaves it standing for the ad now on screen.
    for (Format* format : Formats(kind)) {
        if (const Ref<IAdInfo> info = format->TryGetCurrentAdInfo()) SetCurrentAdInfo(info.Get());
        if (format->ShowIfReady(placementID)) return true;
        SetCurrentAdInfo(nullptr);
    }
    return false;
}

Task<> MultiSourceAdsManager::LoadRoutine(ProgressCallback progress) {
    co_await ANetworkListAdsManager::LoadRoutine(progress);
    // Signals are linked before the first load, so that nothing reported during loading is missed.
    for (const Weak<AAdverts>& network : _Adverts) LinkAdvertSignals(network.Get());
    if (_MockAdverts) co_await _MockAdverts->Load({});
    for (const Weak<AAdverts>& network : _Adverts) {
        // Networks load one after another, and each is tested only when its turn comes, after the
        // earlier waits.
        if (network) co_await network->Load({});
    }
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

bool MultiSourceAdsManager::ShowPopupIfReady(const std::string& sourceForAnalytics) {
    if (HasRemoveAds()) return false;
    // Stops at the first network that accepts, so at most one popup starts.
    return any_of(Formats(&AAdverts::Popup), [&](IPopupAds* ads) { return ads->ShowIfReady(sourceForAnalytics); });
}

bool MultiSourceAdsManager::ShowLiveBannerIfReady(BannerPosition position, BannerSize size) {
    // Asked again here: a subclass may reach the live show without the service's own refusal.
    if (HasRemoveAds()) return false;
    // Sent before any network is asked, so it can go out without the later signal when all of them
    // refuse.
    OnBannerBeforeVisibilityChangedSignal.Dispatch(true);
    const bool shown =
        any_of(Formats(&AAdverts::Banner), [&](IBannerAds* ads) { return ads->ShowIfReady(position, size); });
    if (shown) OnBannerVisibilityChangeSignal.Dispatch(true);
    return shown;
}

void MultiSourceAdsManager::HideLiveBanner(BannerPosition position) {
    TakeBannersDown([position](IBannerAds& ads) { ads.Hide(position); });
}

void MultiSourceAdsManager::DestroyLiveBanner() {
    TakeBannersDown(&IBannerAds::DestroyBanner);
}

// Both signals go out even when no banner was visible. A banner not set to visible is passed over,
// for a destroy as well as for a hide.
void MultiSourceAdsManager::TakeBannersDown(const std::function<void(IBannerAds&)>& takeDown) {
    OnBannerBeforeVisibilityChangedSignal.Dispatch(false);
    for (IBannerAds* ads : Formats(&AAdverts::Banner)) {
        if (ads->IsSetToVisible()) takeDown(*ads);
    }
    OnBannerVisibilityChangeSignal.Dispatch(false);
}

}  // namespace Korrin::inline Adverts::inline Managers
