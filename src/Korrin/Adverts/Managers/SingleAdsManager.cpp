#include "Korrin/Adverts/Managers/SingleAdsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(SingleAdsManager, BaseAdsManager) {
    FIELD(_Adverts);
}

const std::vector<Weak<AAdverts>>& SingleAdsManager::GetAdverts() const {
    _listed.clear();
    if (_Adverts) _listed.push_back(_Adverts);
    return _listed;
}

void SingleAdsManager::SetIsDeveloper(bool developer) {
    _isDeveloper = developer;
    ForceAdsAvailabilityUpdate();
}

template <class Format>
Format* SingleAdsManager::FormatOf(Format* (AAdverts::*kind)() const) const {
    return _Adverts ? (*_Adverts.*kind)() : nullptr;
}

Task<> SingleAdsManager::LoadRoutine(ProgressCallback progress) {
    co_await BaseAdsManager::LoadRoutine(progress);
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

bool SingleAdsManager::IsLiveAppOpenReady() const {
    const IAppOpenAds* ads = FormatOf(&AAdverts::AppOpen);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsLiveInterstitialReady() const {
    const IInterstitialAds* ads = FormatOf(&AAdverts::Interstitial);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsPopupReady() const {
    const IPopupAds* ads = FormatOf(&AAdverts::Popup);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsLiveRewardedVideoReady() const {
    const IRewardedVideoAds* ads = FormatOf(&AAdverts::RewardedVideo);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsLiveRewardedInterstitialReady() const {
    const IRewardedInterstitialAds* ads = FormatOf(&AAdverts::RewardedInterstitial);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsLiveOfferWallReady() const {
    const IOfferWallAds* ads = FormatOf(&AAdverts::OfferWall);
    return ads && ads->IsLoaded();
}

bool SingleAdsManager::IsLiveBannerReady(BannerPosition position, BannerSize size) const {
    const IBannerAds* ads = FormatOf(&AAdverts::Banner);
    return ads && ads->IsLoaded(position, size);
}

bool SingleAdsManager::IsAppOpenVisible() const {
    const IAppOpenAds* ads = FormatOf(&AAdverts::AppOpen);
    return ads && ads->IsVisible();
}

bool SingleAdsManager::IsInterstitialVisible() const {
    const IInterstitialAds* ads = FormatOf(&AAdverts::Interstitial);
    return ads && ads->IsVisible();
}

bool SingleAdsManager::IsRewardedVideoVisible() const {
    const IRewardedVideoAds* ads = FormatOf(&AAdverts::RewardedVideo);
    return ads && ads->IsVisible();
}

bool SingleAdsManager::IsRewardedInterstitialVisible() const {
    const IRewardedInterstitialAds* ads = FormatOf(&AAdverts::RewardedInterstitial);
    return ads && ads->IsVisible();
}

bool SingleAdsManager::IsOfferWallVisible() const {
    const IOfferWallAds* ads = FormatOf(&AAdverts::OfferWall);
    return ads && ads->IsVisible();
}

bool SingleAdsManager::IsBannerSetToVisible() const {
    const IBannerAds* ads = FormatOf(&AAdverts::Banner);
    return ads && ads->IsSetToVisible();
}

bool SingleAdsManager::ShowLiveAppOpenIfReady(const std::string& placementID) {
    IAppOpenAds* ads = FormatOf(&AAdverts::AppOpen);
    return ads && ads->ShowIfReady(placementID);
}

template <class Format>
bool SingleAdsManager::ShowWithAdInfo(Format* ads, const std::string& placementID) {
    if (!ads) {
        SetCurrentAdInfo(nullptr);
        return false;
    }
    if (const Ref<IAdInfo> info = ads->TryGetCurrentAdInfo()) SetCurrentAdInfo(info.Get());
    return ads->ShowIfReady(placementID);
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

bool SingleAdsManager::ShowLiveOfferWallIfReady(const std::string& placementID) {
    IOfferWallAds* ads = FormatOf(&AAdverts::OfferWall);
    return ads && ads->ShowIfReady(placementID);
}

Ref<Promise<OfferWallCurrencyUpdates>> SingleAdsManager::GetOfferWallCurrencyUpdate() {
    IOfferWallAds* ads = FormatOf(&AAdverts::OfferWall);
    return ads ? ads->GetCurrencyUpdate() : nullptr;
}

bool SingleAdsManager::ShowPopupIfReady(const std::string&) {
    IPopupAds* ads = HasRemoveAds() ? nullptr : FormatOf(&AAdverts::Popup);
    return ads && ads->ShowIfReady({});
}

bool SingleAdsManager::PreloadBanner(BannerPosition position, BannerSize size) {
    IBannerAds* ads = FormatOf(&AAdverts::Banner);
    if (!ads) return false;
    ads->Preload(position, size);
    return true;
}

bool SingleAdsManager::ShowLiveBannerIfReady(BannerPosition position, BannerSize size) {
    IBannerAds* ads = FormatOf(&AAdverts::Banner);
    if (HasRemoveAds() || !ads) return false;
    if (_bannerVisible) OnBannerBeforeVisibilityChangedSignal.Dispatch(true);
    _bannerVisible = ads->ShowIfReady(position, size);
    if (_bannerVisible) OnBannerVisibilityChangeSignal.Dispatch(true);
    return _bannerVisible;
}

void SingleAdsManager::HideBanner(BannerPosition position) {
    TakeBannerDown([position](IBannerAds& ads) { ads.Hide(position); });
}

void SingleAdsManager::DestroyBanner() {
    TakeBannerDown(&IBannerAds::DestroyBanner);
}

void SingleAdsManager::TakeBannerDown(const std::function<void(IBannerAds&)>& takeDown) {
    IBannerAds* ads = FormatOf(&AAdverts::Banner);
    if (!ads || !_bannerVisible) return;
    OnBannerBeforeVisibilityChangedSignal.Dispatch(false);
    takeDown(*ads);
    OnBannerVisibilityChangeSignal.Dispatch(false);
}

}  // namespace Korrin
