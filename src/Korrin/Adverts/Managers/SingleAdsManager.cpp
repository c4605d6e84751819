/*
 * Passes ad requests to the formats of a single network. FormatOf turns both a missing network and
 * a missing format into null, so the show methods have one case to handle. LoadRoutine links the
 * network's signals and then loads the mock network and the real one. The result of the last
 * banner show is kept in _bannerVisible, which decides whether a later hide or destroy does
 * anything.
 */
#include "Korrin/Adverts/Managers/SingleAdsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Adverts::inline Managers {

REFLECT(SingleAdsManager, ANetworkListAdsManager) {
    FIELD(_Adverts).Alias("Adverts");
}

// Gives one element or none. The list is refilled on each call, so the returned reference shows
// the state at the latest call.
const std::vector<Weak<AAdverts>>& SingleAdsManager::GetAdverts() const {
    _listed.clear();
    if (_Adverts) _listed.push_back(_Adverts);
    return _listed;
}

// The argument names the accessor to call, as in FormatOf(&AAdverts::Popup).
template <class Format>
Format* SingleAdsManager::FormatOf(Format* (AAdverts::*kind)() const) const {
    return _Adverts ? (*_Adverts.*kind)() : nullptr;
}

Task<> SingleAdsManager::LoadRoutine(ProgressCallback progress) {
    co_await ANetworkListAdsManager::LoadRoutine(progress);
    // Comes before the loads, so that what they report is heard.
    LinkAdvertSignals(_Adverts.Get());
    // A missing network must not end the service's load: without it every ad is simply refused.
    for (const auto& [network, name] : {std::pair{_MockAdverts, "MockAdverts"}, std::pair{_Adverts, "Adverts"}}) {
        if (network) {
            co_await network->Load({});
        } else {
            Debug::LogErrorFormat("[SingleAdsManager] {} is not set", name);
        }
    }
}

bool SingleAdsManager::ShowLiveInterstitialIfReady(const std::string& placementID) {
    return ShowWithAdInfo(FormatOf(&AAdverts::Interstitial), placementID);
}

bool SingleAdsManager::ShowLiveRewardedVideoIfReady(const std::string& placementID) {
    return ShowWithAdInfo(FormatOf(&AAdverts::RewardedVideo), placementID);
}

bool SingleAdsManager::ShowLiveRewardedInterstitialIfReady(const std::string& placementID) {
    return ShowWithAdInfo(FormatOf(&AAdverts::RewardedInterstitial), placementID);
}

bool SingleAdsManager::ShowPopupIfReady(const std::string&) {
    // Ads removed, no network and no popup format all end in the same null, and so in a refusal.
    IPopupAds* ads = HasRemoveAds() ? nullptr : FormatOf(&AAdverts::Popup);
    return ads && ads->ShowIfReady({});
}

bool SingleAdsManager::ShowLiveBannerIfReady(BannerPosition position, BannerSize size) {
    IBannerAds* ads = FormatOf(&AAdverts::Banner);
    if (HasRemoveAds() || !ads) return false;
    if (_bannerVisible) OnBannerBeforeVisibilityChangedSignal.Dispatch(true);
    // A refusal sets this to false, after which hide and destroy return early.
    _bannerVisible = ads->ShowIfReady(position, size);
    if (_bannerVisible) OnBannerVisibilityChangeSignal.Dispatch(true);
    return _bannerVisible;
}

void SingleAdsManager::HideLiveBanner(BannerPosition position) {
    TakeBannerDown([position](IBannerAds& ads) { ads.Hide(position); });
}

void SingleAdsManager::DestroyLiveBanner() {
    // The member function is called on the banner that TakeBannerDown passes in.
    TakeBannerDown(&IBannerAds::DestroyBanner);
}

void SingleAdsManager::TakeBannerDown(const std::function<void(IBannerAds&)>& takeDown) {
    IBannerAds* ads = FormatOf(&AAdverts::Banner);
    // Without a banner shown, neither signal goes out, so listeners get the pair only around a
    // real call to the network.
    if (!ads || !_bannerVisible) return;
    OnBannerBeforeVisibilityChangedSignal.Dispatch(false);
    takeDown(*ads);
    OnBannerVisibilityChangeSignal.Dispatch(false);
}

}  // namespace Korrin::inline Adverts::inline Managers
