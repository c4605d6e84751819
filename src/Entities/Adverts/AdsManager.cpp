/*
 * Keeps the game's remove-ads flag, ad counters and banner state on top of the multi-source ads
 * base. Turning remove-ads on writes the saved flag, triggers AdsRemovedEvent on the global
 * aggregator and hides the banners; HasRemoveAdsRequirement hears that event and has its value
 * looked at again. Banner state reaches the screens through AdvertsGlobalData: the reserved strip
 * by a signal, the on-screen flag by a look on each frame update once LoadRoutine is through.
 */
#include "Entities/Adverts/AdsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {

REFLECT(AdsManager, MultiSourceAdsManager) {
    FIELD(_HasRemoveAdsVariable).Required();
    FIELD(_RewardedAdsWatched);
    FIELD(_InterstitialAdsWatched);
}

REFLECT(HasRemoveAdsRequirement, ABoolRequirement) {}

bool AdsManager::OwnsRemoveAds() const {
    return _HasRemoveAdsVariable && _HasRemoveAdsVariable->Value();
}

int AdsManager::InterstitialsShown() const {
    return _InterstitialAdsWatched ? _InterstitialAdsWatched->Value() : 0;
}

void AdsManager::SetHasRemoveAds(bool owned) {
    // Read before the write, because the event marks the step from not owned to owned: setting
    // true a second time triggers nothing.
    const bool old = OwnsRemoveAds();
    _HasRemoveAdsVariable->SetValue(owned, DirtyFlag::OnEndOfFrame);
    if (!old && owned) AGame::GlobalEventAggregator().Trigger(AdsRemovedEvent{});
    if (HasRemoveAds()) HideBanner(BannerPosition::All);
}

bool AdsManager::ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds) {
    const bool shown = MultiSourceAdsManager::ShowInterstitialIfReady(placementID, ignoreRemoveAds);
    if (shown && _InterstitialAdsWatched) ++*_InterstitialAdsWatched;
    return shown;
}

void AdsManager::OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) {
    // The service is held weakly, so a queued call that runs after it is gone does nothing.
    AGame::CallOnMainThread([self = Weak<AdsManager>(this)] {
        if (self && self->_RewardedAdsWatched) ++*self->_RewardedAdsWatched;
    });
    MultiSourceAdsManager::OnRewardedVideoCompleted(uniqueVideoID, adInfo);
}

Task<> AdsManager::LoadRoutine(ProgressCallback progress) {
    co_await MultiSourceAdsManager::LoadRoutine(progress);
    // Starts with no strip reserved; from the next line on, the listener follows the banner's
    // changes.
    if (AdvertsGlobalData::HasInstance()) AdvertsGlobalData::Instance()->SetReserveSpaceForBanner(false);
    OnBannerSetToVisibleChangeSignal.AddListener(this, &AdsManager::OnBannerSetToVisible);
    _loaded = true;
}

void AdsManager::OnBannerSetToVisible(bool visible) {
    if (AdvertsGlobalData::HasInstance()) AdvertsGlobalData::Instance()->SetReserveSpaceForBanner(visible);
}

bool AdsManager::IsBannerOnScreen() const {
    return !HasRemoveAds() && IsBannerSetToVisible() && IsLiveBannerReady(BannerPosition::Bottom, BannerSize::Normal);
}

void AdsManager::OnFrameUpdate() {
    if (_loaded && AdvertsGlobalData::HasInstance())
        AdvertsGlobalData::Instance()->SetBannerOnScreen(IsBannerOnScreen());
}

void AdsManager::OnDestroy() {
    MultiSourceAdsManager::OnDestroy();
    OnBannerSetToVisibleChangeSignal.RemoveListener(this, &AdsManager::OnBannerSetToVisible);
    // Clears the last value written by OnFrameUpdate, which would otherwise stay in the shared
    // data.
    if (AdvertsGlobalData::HasInstance()) AdvertsGlobalData::Instance()->SetBannerOnScreen(false);
}

bool HasRemoveAdsRequirement::GetValue() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && ads->HasRemoveAds();
}

void HasRemoveAdsRequirement::RegisterListeners() {
    AGame::GlobalEventAggregator().Register(this, &HasRemoveAdsRequirement::OnAdsRemoved);
}

void HasRemoveAdsRequirement::UnregisterListeners() {
    // Without a game instance there is no aggregator to reach, so the unregistering is skipped.
    if (AGame::HasInstance()) AGame::GlobalEventAggregator().Unregister(this, &HasRemoveAdsRequirement::OnAdsRemoved);
}

}  // namespace Entities
