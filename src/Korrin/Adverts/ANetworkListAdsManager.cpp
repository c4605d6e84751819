/*
 * Answers each question about a format by walking the networks that offer it, in the order in
 * which Formats yields them. Readiness, visibility and the app-open and offer wall shows go
 * through any_of, so the walk ends at the first network that says yes, and no network at all means
 * no. Preloading and the currency request visit each network instead. The state kept here is the
 * developer flag.
 */
#include "Korrin/Adverts/ANetworkListAdsManager.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

using std::ranges::any_of;

namespace {

// A lambda rather than a pointer to member, because IsLoaded has a defaulted unit id and a default
// argument is not applied through a member pointer.
constexpr auto IS_LOADED = [](const auto* format) { return format->IsLoaded(); };
constexpr auto IS_VISIBLE = [](const auto* format) { return format->IsVisible(); };

}  // namespace

REFLECT(ANetworkListAdsManager, BaseAdsManager) {}

void ANetworkListAdsManager::SetIsDeveloper(bool developer) {
    // Stored before the update, so that whatever the update asks of IsDeveloper gets the new
    // value.
    _isDeveloper = developer;
    ForceAdsAvailabilityUpdate();
}

bool ANetworkListAdsManager::IsPopupReady() const {
    return any_of(Formats(&AAdverts::Popup), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveAppOpenReady() const {
    return any_of(Formats(&AAdverts::AppOpen), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveInterstitialReady() const {
    return any_of(Formats(&AAdverts::Interstitial), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveRewardedInterstitialReady() const {
    return any_of(Formats(&AAdverts::RewardedInterstitial), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveRewardedVideoReady() const {
    return any_of(Formats(&AAdverts::RewardedVideo), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveOfferWallReady() const {
    return any_of(Formats(&AAdverts::OfferWall), IS_LOADED);
}

bool ANetworkListAdsManager::IsLiveBannerReady(BannerPosition position, BannerSize size) const {
    return any_of(Formats(&AAdverts::Banner), [&](const IBannerAds* ads) { return ads->IsLoaded(position, size); });
}

bool ANetworkListAdsManager::IsLiveAppOpenVisible() const {
    return any_of(Formats(&AAdverts::AppOpen), IS_VISIBLE);
}

bool ANetworkListAdsManager::IsLiveInterstitialVisible() const {
    return any_of(Formats(&AAdverts::Interstitial), IS_VISIBLE);
}

bool ANetworkListAdsManager::IsLiveRewardedInterstitialVisible() const {
    return any_of(Formats(&AAdverts::RewardedInterstitial), IS_VISIBLE);
}

bool ANetworkListAdsManager::IsLiveRewardedVideoVisible() const {
    return any_of(Formats(&AAdverts::RewardedVideo), IS_VISIBLE);
}

bool ANetworkListAdsManager::IsLiveOfferWallVisible() const {
    return any_of(Formats(&AAdverts::OfferWall), IS_VISIBLE);
}

bool ANetworkListAdsManager::IsLiveBannerSetToVisible() const {
    return any_of(Formats(&AAdverts::Banner), &IBannerAds::IsSetToVisible);
}

bool ANetworkListAdsManager::ShowLiveAppOpenIfReady(const std::string& placementID) {
    // The show happens inside the predicate, so stopping at the first success keeps a second
    // network from putting up its ad too: if the first refuses and the second accepts, the third
    // is not asked.
    return any_of(Formats(&AAdverts::AppOpen), [&](IAppOpenAds* ads) { return ads->ShowIfReady(placementID); });
}

bool ANetworkListAdsManager::ShowLiveOfferWallIfReady(const std::string& placementID) {
    return any_of(Formats(&AAdverts::OfferWall), [&](IOfferWallAds* ads) { return ads->ShowIfReady(placementID); });
}

Ref<Promise<OfferWallCurrencyUpdates>> ANetworkListAdsManager::GetLiveOfferWallCurrencyUpdate() {
    Ref<Promise<OfferWallCurrencyUpdates>> answer;
    for (IOfferWallAds* ads : Formats(&AAdverts::OfferWall)) answer = ads->GetCurrencyUpdate();
    return answer;
}

bool ANetworkListAdsManager::PreloadBanner(BannerPosition position, BannerSize size) {
    // Not const, since a filter view can only be iterated while mutable. The result tells that
    // some network has a banner, not that a banner has loaded.
    auto banners = Formats(&AAdverts::Banner);
    for (IBannerAds* ads : banners) ads->Preload(position, size);
    return !banners.empty();
}

}  // namespace Korrin
