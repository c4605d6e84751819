#pragma once

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Core/Services/AService.h"

namespace Korrin::inline Adverts {

/// The one way to advertising. A Show... answers true only if an ad has started. A rewarded ad then reports, for its
/// location: visible, completed if the reward was earned, and hidden. To offer a video, use a VideoButton.
///
/// Remove-ads withdraws what the player does not ask for. Rewarded ads and the offer wall stay, unless turned off.
class IAds : public virtual IService {
public:
    virtual bool IsAppOpenReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedInterstitialReady() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsOfferWallReady() const = 0;
    virtual bool IsPopupReady() const = 0;
    virtual bool IsBannerReady(BannerPosition position, BannerSize size) const = 0;

    virtual bool IsAppOpenVisible() const = 0;
    virtual bool IsInterstitialVisible() const = 0;
    virtual bool IsRewardedInterstitialVisible() const = 0;
    virtual bool IsRewardedVideoVisible() const = 0;
    virtual bool IsOfferWallVisible() const = 0;
    virtual bool IsBannerSetToVisible() const = 0;

    virtual bool IsRewardedVideoTurnedOff() const { return false; }
    virtual bool IsOfferWallTurnedOff() const { return false; }
    /// Owned or forced.
    virtual bool HasRemoveAds() const = 0;
    virtual void SetHasRemoveAds(bool owned) = 0;
    virtual bool ForceRemoveAds() const = 0;
    virtual void SetForceRemoveAds(bool forced) = 0;
    virtual bool IsDeveloper() const = 0;
    virtual void SetIsDeveloper(bool developer) = 0;
    bool ShowMockAds() const { return IsDeveloper(); }

    virtual bool ShowInterstitialIfReady(const std::string& source, bool ignoreRemoveAds = false) = 0;
    virtual bool ShowRewardedInterstitialIfReady(const std::string& locationID) = 0;
    virtual bool ShowPopupIfReady(const std::string& source) = 0;
    virtual bool ShowRewardedVideoIfReady(const std::string& locationID) = 0;
    virtual bool ShowBannerIfReady(BannerPosition position, BannerSize size) = 0;
    virtual void HideBanner(BannerPosition position) = 0;
    virtual bool ShowOfferWallIfReady(const std::string& placementID) = 0;
    virtual bool ShowAppOpenIfReady(const std::string& source) = 0;
    /// Null when no network has an offer wall.
    virtual Ref<Promise<OfferWallCurrencyUpdates>> GetOfferWallCurrencyUpdate() = 0;

    // These announce the present readiness again.
    void UpdateRewardedVideoAvailability() { OnRewardedVideoAvailabilityChangeSignal.Dispatch(IsRewardedVideoReady()); }
    virtual void ForceAdsAvailabilityUpdate() = 0;

    /// The networks, most preferred first.
    virtual const std::vector<Weak<AAdverts>>& GetAdverts() const = 0;
    template <class T>
    std::vector<Weak<T>> GetAdverts() const {
        std::vector<Weak<T>> found;
        for (const Weak<AAdverts>& network : GetAdverts()) {
            if (Weak<T> match = Cast<T>(network)) found.push_back(std::move(match));
        }
        return found;
    }
    template <class T>
    Weak<T> GetFirstAdvert() const {
        const std::vector<Weak<T>> found = GetAdverts<T>();
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    bool TryGetAdvertImplementation(Weak<T>& result) const {
        result = GetFirstAdvert<T>();
        return result != nullptr;
    }

    Signal<bool> OnRewardedVideoAvailabilityChangeSignal;
    Signal<std::string, Ref<IAdInfo>> OnRewardedVideoCompletedSignal;
    Signal<std::string, bool> OnRewardedVideoVisibleChangeSignal;
    Signal<std::string, Ref<IAdInfo>> OnRewardedVideoFailedToDisplaySignal;
    Signal<bool> OnRewardedInterstitialAvailabilityChangeSignal;
    Signal<std::string, Ref<IAdInfo>> OnRewardedInterstitialCompletedSignal;
    Signal<std::string, bool> OnRewardedInterstitialVisibleChangeSignal;
    Signal<std::string, Ref<IAdInfo>> OnRewardedInterstitialFailedToDisplaySignal;
    Signal<bool> OnInterstitialLoadedSignal;
    Signal<bool, Ref<IAdInfo>> OnInterstitialVisibleChangeSignal;
    Signal<Ref<IAdInfo>> OnInterstitialFailedToDisplaySignal;
    Signal<bool> OnPopupLoadedSignal;
    Signal<> OnPopupClosedSignal;
    /// The visibility that is about to be asked for.
    Signal<bool> OnBannerBeforeVisibilityChangedSignal;
    Signal<bool> OnBannerSetToVisibleChangeSignal;
    Signal<bool> OnOfferWallLoadedChangeSignal;
    Signal<bool> OnOfferWallVisibleChangeSignal;
    Signal<OfferWallCurrencyUpdates, std::string> OnOfferWallCurrencyChangeSignal;
    Signal<bool> OnAppOpenLoadedSignal;
    Signal<bool> OnAppOpenVisibleChangeSignal;
    Signal<Ref<IAdInfo>> OnAppOpenFailedToDisplaySignal;
    Signal<bool> HasRemoveAdsChangeSignal;
    Signal<bool> ForceRemoveAdsChangeSignal;
    /// Raised by the buttons with which a player pays instead of watching.
    Signal<std::string> RewardedVideoWatchSkippedSignal;
};

}  // namespace Korrin::inline Adverts
