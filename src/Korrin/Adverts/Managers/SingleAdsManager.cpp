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

namespace {

constexpr auto IS_LOADED = [](const auto& format) { return format.IsLoaded(); };
constexpr auto IS_VISIBLE = [](const auto& format) { return format.IsVisible(); };

}  // namespace

template <class Format, class Question>
bool SingleAdsManager::Ask(Format* (AAdverts::*kind)() const, Question question) const {
    const Format* format = FormatOf(kind);
    return format && question(*format);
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
    return Ask(&AAdverts::AppOpen, IS_LOADED);
}

bool SingleAdsManager::IsLiveInterstitialReady() const {
    return Ask(&AAdverts::Interstitial, IS_LOADED);
}

bool SingleAdsManager::IsPopupReady() const {
    return Ask(&AAdverts::Popup, IS_LOADED);
}

bool SingleAdsManager::IsLiveRewardedVideoReady() const {
    return Ask(&AAdverts::RewardedVideo, IS_LOADED);
}

bool SingleAdsManager::IsLiveRewardedInterstitialReady() const {
    return Ask(&AAdverts::RewardedInterstitial, IS_LOADED);
}

bool SingleAdsManager::IsLiveOfferWallReady() const {
    return Ask(&AAdverts::OfferWall, IS_LOADED);
}

bool SingleAdsManager::IsLiveBannerReady(BannerPosition position, BannerSize size) const {
    const IBannerAds* ads = FormatOf(&AAdverts::Banner);
    return ads && ads->IsLoaded(position, size);
}

bool SingleAdsManager::IsAppOpenVisible() const {
    return Ask(&AAdverts::AppOpen, IS_VISIBLE);
}

bool SingleAdsManager::IsInterstitialVisible() const {
    return Ask(&AAdverts::Interstitial, IS_VISIBLE);
}

bool SingleAdsManager::IsRewardedVideoVisible() const {
    return Ask(&AAdverts::RewardedVideo, IS_VISIBLE);
}

bool SingleAdsManager::IsRewardedInterstitialVisible() const {
    return Ask(&AAdverts::RewardedInterstitial, IS_VISIBLE);
}

bool SingleAdsManager::IsOfferWallVisible() const {
    return Ask(&AAdverts::OfferWall, IS_VISIBLE);
}

bool SingleAdsManager::IsBannerSetToVisible() const {
    const IBannerAds* ads = FormatOf(&AAdverts::Banner);
    return ads && ads->IsSetToVisible();
}

bool SingleAdsManager::ShowLiveAppOpenIfReady(const std::string& placementID) {
    IAppOpenAds* ads = FormatOf(&AAdverts::AppOpen);
    return ads && ads->ShowIfReady(placementID);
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
