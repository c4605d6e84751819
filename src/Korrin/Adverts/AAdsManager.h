#pragma once

#include "Korrin/Adverts/IAds.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin::inline Adverts {

/// Passes the networks' reports on to the service's signals, on the main thread, and tells crash reports which ad is
/// on the screen. It brings an AdsAnalyticsModule if its object has none.
class AAdsManager : public ALoadableServiceManager<IAds>, public IAds {
    REFLECTED(AAdsManager);

public:
    static constexpr const char* ADS_CONTEXT_CRASH_KEY = "AdContext";
    static constexpr const char* ADS_INFO_CRASH_KEY = "AdInfo";

    virtual bool IsRewardedInterstitialTurnedOff() const { return false; }
    /// False when there is no banner to ask.
    virtual bool PreloadBanner(BannerPosition position, BannerSize size) = 0;
    virtual void DestroyBanner() = 0;
    void UpdateRewardedInterstitialAvailability();
    void ForceAdsAvailabilityUpdate() final;

    Signal<AdsContext> AdsContextChangedSignal;
    /// The manager showed or hid a banner.
    Signal<bool> OnBannerVisibilityChangeSignal;

    // The networks' reports, which may come on a network's own thread.
    virtual void OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    virtual void OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible);
    virtual void OnRewardedInterstitialCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    virtual void OnRewardedInterstitialVisibleChange(const std::string& uniqueVideoID, bool visible);
    virtual void OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo);
    virtual void OnOfferWallVisibleChange(bool visible);
    virtual void OnAppOpenVisibleChange(bool visible);

    // What a network reports passes on to the service's signal of the same news. A loaded report carries the
    // readiness of all the networks, not of the one that spoke. The banner's pass on at once, on the calling thread.
    void OnRewardedVideoAvailabilityChange(bool loaded);
    void OnRewardedVideoFailedToDisplay(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    void OnRewardedInterstitialAvailabilityChange(bool loaded);
    void OnRewardedInterstitialFailedToDisplay(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    void OnPopupLoaded(bool loaded);
    void OnPopupClosed();
    void OnInterstitialLoaded(bool loaded);
    void OnInterstitialFailedToDisplay(const Ref<IAdInfo>& adInfo);
    void OnOfferWallLoadedChange(bool loaded);
    void OnOfferWallCurrencyChange(const OfferWallCurrencyUpdates& currencyUpdate, const std::string& customWalletID);
    void OnAppOpenLoaded(bool loaded);
    void OnAppOpenFailedToDisplay(const Ref<IAdInfo>& adInfo);
    void OnBannerSetToVisibleChange(bool visible) { OnBannerSetToVisibleChangeSignal.Dispatch(visible); }
    void OnBannerVisibilityChange(bool visible) { OnBannerVisibilityChangeSignal.Dispatch(visible); }
    void OnBannerBeforeVisibilityChanged(bool visible) { OnBannerBeforeVisibilityChangedSignal.Dispatch(visible); }

protected:
    void OnWake() override;
    /// Lets go of everyone who listened to the networks' news through it. The ads context, the banner's coming
    /// change and the remove-ads and skip signals keep their listeners.
    void OnDestroy() override;

    void SetAdsContext(AdsContext context);
    static void SetCurrentAdInfo(const IAdInfo* info);

private:
    /// Each report carries its own values to the main thread, so that none replaces another on the way.
    template <class... Args>
    void Post(Signal<Args...>& signal, std::type_identity_t<Args>... values);
    /// The readiness of them all, read when the posted dispatch runs.
    void PostReadiness(Signal<bool>& signal, bool (IAds::*isReady)() const);
    void ClearContextIfHidden(bool visible);
};

}  // namespace Korrin::inline Adverts
