#include "Korrin/Adverts/AAdsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/AdsAnalyticsModule.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(AAdsManager, ABaseServiceManager) {}

template <class... Args>
void AAdsManager::Post(Signal<Args...>& signal, std::type_identity_t<Args>... values) {
    AGame::CallOnMainThread([self = Weak<AAdsManager>(this), &signal, values...] {
        if (self) signal.Dispatch(values...);
    });
}

template <class... Args>
void AAdsManager::Forward(Signal<Args...>& from, Signal<Args...>& to) {
    from.AddListener(this, [this, &to](const Args&... values) { Post(to, values...); });
}

void AAdsManager::ForwardReadiness(Signal<bool>& from, Signal<bool>& to, bool (IAds::*isReady)() const) {
    from.AddListener(this, [this, &to, isReady](bool) {
        AGame::CallOnMainThread([self = Weak<AAdsManager>(this), &to, isReady] {
            if (self) to.Dispatch((*self.*isReady)());
        });
    });
}

void AAdsManager::UpdateRewardedInterstitialAvailability() {
    OnRewardedInterstitialAvailabilityChangeSignal.Dispatch(IsRewardedInterstitialReady());
}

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

void AAdsManager::LinkAdvertSignals(const AAdverts* network) {
    if (!network) return;
    if (IAppOpenAds* ads = network->AppOpen()) {
        ForwardReadiness(ads->OnLoadedChangeSignal, OnAppOpenLoadedSignal, &IAds::IsAppOpenReady);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnAppOpenVisibleChange);
        Forward(ads->OnFailedToDisplaySignal, OnAppOpenFailedToDisplaySignal);
    }
    if (IInterstitialAds* ads = network->Interstitial()) {
        ForwardReadiness(ads->OnLoadedChangeSignal, OnInterstitialLoadedSignal, &IAds::IsInterstitialReady);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnInterstitialVisibleChange);
        Forward(ads->OnFailedToDisplaySignal, OnInterstitialFailedToDisplaySignal);
    }
    if (IRewardedAds* ads = network->RewardedInterstitial()) {
        ads->OnWatchCompletedSignal.AddListener(this, &AAdsManager::OnRewardedInterstitialCompleted);
        ForwardReadiness(ads->OnLoadedChangeSignal, OnRewardedInterstitialAvailabilityChangeSignal,
                         &IAds::IsRewardedInterstitialReady);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnRewardedInterstitialVisibleChange);
        Forward(ads->OnFailedToDisplaySignal, OnRewardedInterstitialFailedToDisplaySignal);
    }
    if (IRewardedAds* ads = network->RewardedVideo()) {
        ads->OnWatchCompletedSignal.AddListener(this, &AAdsManager::OnRewardedVideoCompleted);
        ForwardReadiness(ads->OnLoadedChangeSignal, OnRewardedVideoAvailabilityChangeSignal,
                         &IAds::IsRewardedVideoReady);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnRewardedVideoVisibleChange);
        Forward(ads->OnFailedToDisplaySignal, OnRewardedVideoFailedToDisplaySignal);
    }
    if (IOfferWallAds* ads = network->OfferWall()) {
        ForwardReadiness(ads->OnLoadedChangeSignal, OnOfferWallLoadedChangeSignal, &IAds::IsOfferWallReady);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnOfferWallVisibleChange);
        Forward(ads->OnOfferWallCurrencyChangeSignal, OnOfferWallCurrencyChangeSignal);
    }
    if (IBannerAds* ads = network->Banner()) Forward(ads->OnSetToVisibleChangeSignal, OnBannerSetToVisibleChangeSignal);
    if (IPopupAds* ads = network->Popup()) {
        ForwardReadiness(ads->OnLoadedChangeSignal, OnPopupLoadedSignal, &IAds::IsPopupReady);
        Forward(ads->OnPopupClosedSignal, OnPopupClosedSignal);
    }
}

void AAdsManager::SetAdsContext(AdsContext context) {
    AdsContextChangedSignal.Dispatch(context);
    UniversalCrashAnalytics::SetCustomKey(ADS_CONTEXT_CRASH_KEY, EnumName(context));
}

void AAdsManager::SetCurrentAdInfo(const IAdInfo* info) {
    UniversalCrashAnalytics::SetCustomKey(ADS_INFO_CRASH_KEY,
                                          info ? info->AdUnitIdentifier() + ":" + info->NetworkName() : "None");
}

void AAdsManager::OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    Post(OnRewardedVideoCompletedSignal, uniqueVideoID, adInfo);
}

void AAdsManager::OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible) {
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

void AAdsManager::ClearContextIfHidden(bool visible) {
    if (visible) return;
    SetAdsContext(AdsContext::None);
    SetCurrentAdInfo(nullptr);
}

}  // namespace Korrin
