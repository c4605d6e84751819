/*
 * Stands between the game's requests and the networks: it checks remove-ads, then hands over to
 * the Live methods that a subclass supplies. Interstitial, rewarded and offer wall shows pass
 * through ShowInContext, which sets the ads context and clears it on a refusal. In the other
 * direction LinkAdvertSignals routes a network's signals to the handlers, and those for
 * full-screen visibility change the sound before passing the news on.
 */
#include "Korrin/Adverts/BaseAdsManager.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Adverts::inline Managers {

namespace {

// Object is the base that these interfaces share, which lets one function return each of them for
// the cast in NotifyListenerOnAdvertType.
Object* FormatOf(const AAdverts& network, BaseAdsManager::AdType adType) {
    using enum BaseAdsManager::AdType;
    switch (adType) {
        case Interstitial: return network.Interstitial();
        case RewardedVideo: return network.RewardedVideo();
        case RewardedInterstitial: return network.RewardedInterstitial();
        case Popup: return network.Popup();
        case OfferWall: return network.OfferWall();
        case AppOpen: return network.AppOpen();
    }
    // Reached only by a value outside the enumeration, since each AdType returns above.
    throw std::out_of_range("adType");
}

}  // namespace

REFLECT(BaseAdsManager, AAdsManager) {
    FIELD(_MockAdverts).Alias("MockAdverts");
    FIELD(_MuteOnRewardedVideo);
    FIELD(_MuteOnRewardedInterstitial);
    FIELD(_MuteOnAppOpen);
    FIELD(_MuteOnInterstitial).Alias("MuteOnInterstitial");
    FIELD(_MuteOnOfferWall).Alias("MuteOnOfferWall");
}

void BaseAdsManager::SetHasRemoveAds(bool owned) {
    _hasRemoveAds = owned;
    HasRemoveAdsChangeSignal.Dispatch(owned);
    ForceAdsAvailabilityUpdate();
}

// Two signals go out because the two facts can differ: clearing the force while remove-ads is
// owned sends false on the first and true on the second. The flag is stored before either, so
// HasRemoveAds already counts it.
void BaseAdsManager::SetForceRemoveAds(bool forced) {
    _forceRemoveAds = forced;
    ForceRemoveAdsChangeSignal.Dispatch(forced);
    HasRemoveAdsChangeSignal.Dispatch(HasRemoveAds());
    ForceAdsAvailabilityUpdate();
}

// Remove-ads alone does not withdraw this format; it must be turned off as well. With only one of
// the two true, the networks are still asked. Rewarded videos and the offer wall follow the same
// rule, while for plain interstitials, app-open ads and banners remove-ads is enough.
bool BaseAdsManager::IsRewardedInterstitialReady() const {
    return !IsWithdrawn(IsRewardedInterstitialTurnedOff()) && IsLiveRewardedInterstitialReady();
}

bool BaseAdsManager::IsRewardedVideoReady() const {
    return !IsWithdrawn(IsRewardedVideoTurnedOff()) && IsLiveRewardedVideoReady();
}

bool BaseAdsManager::IsOfferWallReady() const {
    return !IsWithdrawn(IsOfferWallTurnedOff()) && IsLiveOfferWallReady();
}

bool BaseAdsManager::IsBannerReady(BannerPosition position, BannerSize size) const {
    return !HasRemoveAds() && IsLiveBannerReady(position, size);
}

bool BaseAdsManager::ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds) {
    // A caller may pass over remove-ads here. Readiness is not checked first, because the live
    // show answers that itself.
    if (HasRemoveAds() && !ignoreRemoveAds) return false;
    return ShowInContext(AdsContext::Interstitial, &BaseAdsManager::ShowLiveInterstitialIfReady, placementID);
}

bool BaseAdsManager::ShowRewardedInterstitialIfReady(const std::string& placementID) {
    if (IsWithdrawn(IsRewardedInterstitialTurnedOff())) return false;
    return ShowInContext(AdsContext::RewardedInterstitial, &BaseAdsManager::ShowLiveRewardedInterstitialIfReady,
                         placementID);
}

bool BaseAdsManager::ShowRewardedVideoIfReady(const std::string& placementID) {
    if (IsWithdrawn(IsRewardedVideoTurnedOff())) return false;
    return ShowInContext(AdsContext::RewardedVideo, &BaseAdsManager::ShowLiveRewardedVideoIfReady, placementID);
}

bool BaseAdsManager::ShowOfferWallIfReady(const std::string& placementID) {
    if (IsWithdrawn(IsOfferWallTurnedOff())) return false;
    return ShowInContext(AdsContext::OfferWall, &BaseAdsManager::ShowLiveOfferWallIfReady, placementID);
}

bool BaseAdsManager::ShowAppOpenIfReady(const std::string& placementID) {
    // No ads context is set, as AdsContext has no value for app-open ads.
    return !HasRemoveAds() && ShowLiveAppOpenIfReady(placementID);
}

bool BaseAdsManager::ShowBannerIfReady(BannerPosition position, BannerSize size) {
    return !HasRemoveAds() && ShowLiveBannerIfReady(position, size);
}

void BaseAdsManager::LinkAdvertSignals(const AAdverts* network) {
    // A pointer that is not null may still refer to a destroyed network, so both are checked.
    if (!network || network->IsDestroyed()) return;
    if (IAppOpenAds* ads = network->AppOpen()) {
        // The handlers for visibility are virtual, so a pointer to the AAdsManager member still
        // reaches the override in this class. That is how those signals arrive at the muting
        // below.
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnAppOpenLoaded);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnAppOpenVisibleChange);
        ads->OnFailedToDisplaySignal.AddListener(this, &AAdsManager::OnAppOpenFailedToDisplay);
    }
    if (IInterstitialAds* ads = network->Interstitial()) {
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnInterstitialLoaded);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnInterstitialVisibleChange);
        ads->OnFailedToDisplaySignal.AddListener(this, &AAdsManager::OnInterstitialFailedToDisplay);
    }
    if (IRewardedAds* ads = network->RewardedInterstitial()) {
        ads->OnWatchCompletedSignal.AddListener(this, &AAdsManager::OnRewardedInterstitialCompleted);
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnRewardedInterstitialAvailabilityChange);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnRewardedInterstitialVisibleChange);
        ads->OnFailedToDisplaySignal.AddListener(this, &AAdsManager::OnRewardedInterstitialFailedToDisplay);
    }
    if (IRewardedAds* ads = network->RewardedVideo()) {
        ads->OnWatchCompletedSignal.AddListener(this, &AAdsManager::OnRewardedVideoCompleted);
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnRewardedVideoAvailabilityChange);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnRewardedVideoVisibleChange);
        ads->OnFailedToDisplaySignal.AddListener(this, &AAdsManager::OnRewardedVideoFailedToDisplay);
    }
    if (IOfferWallAds* ads = network->OfferWall()) {
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnOfferWallLoadedChange);
        ads->OnVisibleChangeSignal.AddListener(this, &AAdsManager::OnOfferWallVisibleChange);
        ads->OnOfferWallCurrencyChangeSignal.AddListener(this, &AAdsManager::OnOfferWallCurrencyChange);
    }
    if (IBannerAds* ads = network->Banner())
        ads->OnSetToVisibleChangeSignal.AddListener(this, &AAdsManager::OnBannerSetToVisibleChange);
    if (IPopupAds* ads = network->Popup()) {
        ads->OnLoadedChangeSignal.AddListener(this, &AAdsManager::OnPopupLoaded);
        ads->OnPopupClosedSignal.AddListener(this, &AAdsManager::OnPopupClosed);
    }
}

void BaseAdsManager::NotifyListenerOnAdvertType(const AAdverts* network, AdType adType,
                                                const std::string& placementID) {
    if (!network || network->IsDestroyed()) return;
    if (auto* listener = Cast<IOnAdShownListener>(FormatOf(*network, adType))) listener->OnAdShown(placementID);
}

void BaseAdsManager::OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible) {
    // The sound changes before the base handler runs, so whatever that handler sets off finds it
    // already switched. The other visibility handlers keep the same order.
    Mute(_MuteOnRewardedVideo, visible);
    AAdsManager::OnRewardedVideoVisibleChange(uniqueVideoID, visible);
}

void BaseAdsManager::OnRewardedInterstitialVisibleChange(const std::string& uniqueVideoID, bool visible) {
    Mute(_MuteOnRewardedInterstitial, visible);
    AAdsManager::OnRewardedInterstitialVisibleChange(uniqueVideoID, visible);
}

void BaseAdsManager::OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo) {
    Mute(_MuteOnInterstitial, visible);
    AAdsManager::OnInterstitialVisibleChange(visible, adInfo);
}

void BaseAdsManager::OnOfferWallVisibleChange(bool visible) {
    Mute(_MuteOnOfferWall, visible);
    AAdsManager::OnOfferWallVisibleChange(visible);
}

void BaseAdsManager::OnAppOpenVisibleChange(bool visible) {
    Mute(_MuteOnAppOpen, visible);
    AAdsManager::OnAppOpenVisibleChange(visible);
}

// The context is set before the call, so that signals raised during the show already find it. A
// refusal puts it back to None; after a success this method leaves it set.
bool BaseAdsManager::ShowInContext(AdsContext context, ShowLive show, const std::string& placementID) {
    SetAdsContext(context);
    const bool shown = (this->*show)(placementID);
    if (!shown) SetAdsContext(AdsContext::None);
    return shown;
}

// An unwanted mute does nothing in either direction, so a format that is not authored to mute does
// not unmute when it closes either.
void BaseAdsManager::Mute(bool wanted, bool visible) {
    if (wanted) visible ? MuteSoundsAndMusic() : UnmuteSoundsAndMusic();
}

}  // namespace Korrin::inline Adverts::inline Managers
