/*
 * Answers ad requests from three tiers of networks, with Select doing the walk behind the ready
 * checks, the shows and the choice of banner. Because checks and shows share that walk, both
 * prefer the same network while nothing changes in between. After a successful show,
 * NotifyOnShownListeners tells the networks of the tiers. The offer wall goes round the tiers to
 * its own network. Preload, show, hide and destroy of banners share _currentBannerAds, which is
 * picked once and then reused.
 */
#include "Korrin/Adverts/Managers/PriorityAdsManager.h"

#include <stdexcept>

#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Adverts::inline Managers {

REFLECT(PriorityAdsManager, BaseAdsManager) {
    type.With(Obsolete("Use MultiSourceAdsManager instead."));
    FIELD(FirstPriority);
    FIELD(MiddleRoundRobin);
    FIELD(BackFill);
    FIELD(AdvertsWithOfferWall);
}

// It is declared noreturn, which is why the overrides that return bool can call it and return
// nothing. The name ends up in the text: "IsDeveloper" gives "PriorityAdsManager.IsDeveloper is
// not implemented".
void PriorityAdsManager::NotImplemented(std::string_view operation) {
    throw Exception(fmt::format("PriorityAdsManager.{} is not implemented", operation));
}

// Unset entries are passed on too, so the action has to cope with them. A network listed in two
// tiers is visited twice. The mock network and the offer wall's are not visited as such.
void PriorityAdsManager::ForEachListed(const std::function<void(const Weak<AAdverts>&)>& action) const {
    for (const auto* tier : {&FirstPriority, &MiddleRoundRobin, &BackFill}) {
        for (const Weak<AAdverts>& network : *tier) action(network);
    }
}

// The list is rebuilt in place on each call, so a caller that goes on iterating across another
// call needs a copy of its own.
const std::vector<Weak<AAdverts>>& PriorityAdsManager::GetAdverts() const {
    _listed.clear();
    ForEachListed([this](const Weak<AAdverts>& network) { _listed.push_back(network); });
    if (_MockAdverts) _listed.push_back(_MockAdverts);
    return _listed;
}

// Returns null when nothing passes. An unset network, or one that lacks the format, counts as not
// passing, so the test only ever sees a real format.
template <class Format, class Test>
Format* PriorityAdsManager::Select(Format* (AAdverts::*kind)() const, int rotation, Test test) const {
    const auto passing = [&](const Weak<AAdverts>& network) -> Format* {
        Format* format = network ? (*network.*kind)() : nullptr;
        return format && test(*format) ? format : nullptr;
    };
    for (const Weak<AAdverts>& network : FirstPriority) {
        if (Format* format = passing(network)) return format;
    }
    const size_t count = MiddleRoundRobin.size();
    for (size_t i = 0; i < count; ++i) {
        // The walk starts at the offset and wraps round: with 3 networks and a rotation of 1 the
        // order is 1, 2, 0. An empty tier never enters the loop, so there is no division by zero.
        if (Format* format = passing(MiddleRoundRobin[(i + static_cast<size_t>(rotation)) % count])) return format;
    }
    for (const Weak<AAdverts>& network : BackFill) {
        if (Format* format = passing(network)) return format;
    }
    return nullptr;
}

template <class Format>
Format* PriorityAdsManager::SelectLoaded(Format* (AAdverts::*kind)() const, int rotation) const {
    return Select(kind, rotation, [](const Format& format) { return format.IsLoaded(); });
}

// Without requireLoaded, the first network that has a banner format at all is taken, loaded or
// not.
IBannerAds* PriorityAdsManager::GetHighestPriorityBanner(bool requireLoaded, BannerPosition position,
                                                         BannerSize) const {
    // Readiness is asked for a normal banner, whatever size is wanted.
    return Select(&AAdverts::Banner, _roundRobinBannerIndex, [&](const IBannerAds& banner) {
        return !requireLoaded || banner.IsLoaded(position, BannerSize::Normal);
    });
}

Task<> PriorityAdsManager::LoadRoutine(ProgressCallback progress) {
    co_await BaseAdsManager::LoadRoutine(progress);
    // Linked ahead of the loads, so that reports made while loading find their listeners.
    ForEachListed([this](const Weak<AAdverts>& network) { LinkAdvertSignals(network.Get()); });
    LinkAdvertSignals(AdvertsWithOfferWall.Get());
    // This is a copy, because the loop below waits between networks and a GetAdverts call in the
    // meantime would rebuild the shared list under it.
    std::vector<Weak<AAdverts>> loading = GetAdverts();
    // Takes the mock network off again. This relies on GetAdverts adding it last, and only under
    // this same condition.
    if (_MockAdverts) loading.pop_back();
    // Added even when unset, so that the loop reports its absence.
    loading.push_back(AdvertsWithOfferWall);
    // A missing entry must not end the service's load: it is passed over, as the selections pass it over.
    for (const Weak<AAdverts>& network : loading) {
        if (network) {
            co_await network->Load({});
        } else {
            Debug::LogError("[PriorityAdsManager] A network of its tiers, or the offer wall's, is not set", this);
        }
    }
}

bool PriorityAdsManager::IsLiveInterstitialReady() const {
    return SelectLoaded(&AAdverts::Interstitial, _roundRobinInterstitialIndex);
}

bool PriorityAdsManager::IsPopupReady() const {
    return SelectLoaded(&AAdverts::Popup, _roundRobinPopupIndex);
}

bool PriorityAdsManager::IsLiveRewardedVideoReady() const {
    return SelectLoaded(&AAdverts::RewardedVideo, _roundRobinVideoIndex);
}

bool PriorityAdsManager::IsLiveOfferWallReady() const {
    const IOfferWallAds* wall = OfferWallAds();
    return wall && wall->IsLoaded();
}

// The interstitial is not told where it is shown.
bool PriorityAdsManager::ShowLiveInterstitialIfReady(const std::string&) {
    return ShowWithAdInfo(SelectLoaded(&AAdverts::Interstitial, _roundRobinInterstitialIndex));
}

// When no network is loaded the selection is null, and it is handed to ShowWithAdInfo untested.
bool PriorityAdsManager::ShowLiveRewardedVideoIfReady(const std::string& placementID) {
    return ShowWithAdInfo(SelectLoaded(&AAdverts::RewardedVideo, _roundRobinVideoIndex), placementID);
}

bool PriorityAdsManager::ShowLiveOfferWallIfReady(const std::string& placementID) {
    IOfferWallAds* wall = OfferWallAds();
    return wall && wall->ShowIfReady(placementID);
}

Ref<Promise<OfferWallCurrencyUpdates>> PriorityAdsManager::GetLiveOfferWallCurrencyUpdate() {
    if (IOfferWallAds* wall = OfferWallAds()) return wall->GetCurrencyUpdate();
    // Without a wall the caller still receives a promise, already failed, and so handles the error
    // where it handles the result.
    const auto failed = New<Promise<OfferWallCurrencyUpdates>>();
    failed->ReportFail(std::make_exception_ptr(std::runtime_error("OfferWall not available")));
    return failed;
}

bool PriorityAdsManager::ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds) {
    const bool shown = BaseAdsManager::ShowInterstitialIfReady(placementID, ignoreRemoveAds);
    // Listeners receive the placement here, although the interstitial itself is shown without it.
    if (shown) NotifyOnShownListeners(AdType::Interstitial, placementID);
    return shown;
}

bool PriorityAdsManager::ShowRewardedVideoIfReady(const std::string& placementID) {
    const bool shown = BaseAdsManager::ShowRewardedVideoIfReady(placementID);
    if (shown) NotifyOnShownListeners(AdType::RewardedVideo, placementID);
    return shown;
}

bool PriorityAdsManager::ShowRewardedInterstitialIfReady(const std::string& placementID) {
    const bool shown = BaseAdsManager::ShowRewardedInterstitialIfReady(placementID);
    if (shown) NotifyOnShownListeners(AdType::RewardedInterstitial, placementID);
    return shown;
}

bool PriorityAdsManager::ShowOfferWallIfReady(const std::string& placementID) {
    const bool shown = BaseAdsManager::ShowOfferWallIfReady(placementID);
    if (shown) NotifyOnShownListeners(AdType::OfferWall, placementID);
    return shown;
}

bool PriorityAdsManager::ShowPopupIfReady(const std::string& placementID) {
    // Popups do not go through the base class's show, so the remove-ads refusal and the
    // notification are both made here.
    if (HasRemoveAds()) return false;
    IPopupAds* ads = SelectLoaded(&AAdverts::Popup, _roundRobinPopupIndex);
    if (!ads || !ads->ShowIfReady(placementID)) return false;
    NotifyOnShownListeners(AdType::Popup, placementID);
    return true;
}

// Networks that did not show the ad are told as well.
void PriorityAdsManager::NotifyOnShownListeners(AdType adType, const std::string& placementID) const {
    ForEachListed(
        [&](const Weak<AAdverts>& network) { NotifyListenerOnAdvertType(network.Get(), adType, placementID); });
}

bool PriorityAdsManager::PreloadBanner(BannerPosition position, BannerSize size) {
    // The choice made here also binds the later show: once network A is picked for a preload,
    // ShowLiveBannerIfReady asks A even if B has a banner loaded.
    if (!_currentBannerAds) _currentBannerAds = GetHighestPriorityBanner(false, position, size);
    if (!_currentBannerAds) return false;
    _currentBannerAds->Preload(position, size);
    return true;
}

bool PriorityAdsManager::ShowLiveBannerIfReady(BannerPosition position, BannerSize size) {
    if (HasRemoveAds()) return false;
    // Only a first choice demands a loaded banner. If the chosen network then refuses, it remains
    // the choice and is asked again next time.
    if (!_currentBannerAds) _currentBannerAds = GetHighestPriorityBanner(true, position, size);
    if (!_currentBannerAds) return false;
    _bannerVisible = _currentBannerAds->ShowIfReady(position, size);
    if (_bannerVisible) OnBannerSetToVisibleChangeSignal.Dispatch(true);
    return _bannerVisible;
}

void PriorityAdsManager::HideLiveBanner(BannerPosition position) {
    // Nothing is hidden or signalled unless the latest show succeeded and no destroy has followed
    // it.
    if (!_currentBannerAds || !_bannerVisible) return;
    _currentBannerAds->Hide(position);
    OnBannerSetToVisibleChangeSignal.Dispatch(false);
}

void PriorityAdsManager::DestroyLiveBanner() {
    // Visibility is not asked for, so a banner that was only preloaded is destroyed too. The
    // chosen network is kept for the next preload or show.
    if (!_currentBannerAds) return;
    _currentBannerAds->DestroyBanner();
    _bannerVisible = false;
    OnBannerSetToVisibleChangeSignal.Dispatch(false);
}

}  // namespace Korrin::inline Adverts::inline Managers
