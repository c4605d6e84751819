#pragma once

#include "Korrin/Adverts/IAds.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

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

protected:
    void OnWake() override;

    /// Listens to the formats that the network offers at this moment.
    void LinkAdvertSignals(const AAdverts* network);
    void SetAdsContext(AdsContext context);
    static void SetCurrentAdInfo(const IAdInfo* info);

    virtual void OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    virtual void OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible);
    virtual void OnRewardedInterstitialCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    virtual void OnRewardedInterstitialVisibleChange(const std::string& uniqueVideoID, bool visible);
    virtual void OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo);
    virtual void OnOfferWallVisibleChange(bool visible);
    virtual void OnAppOpenVisibleChange(bool visible);

private:
    /// Each report carries its own values to the main thread, so that none replaces another on the way.
    template <class... Args>
    void Post(Signal<Args...>& signal, std::type_identity_t<Args>... values);
    template <class... Args>
    void Forward(Signal<Args...>& from, Signal<Args...>& to);
    /// One network's word is not the service's: `to` gets the readiness of them all.
    void ForwardReadiness(Signal<bool>& from, Signal<bool>& to, bool (IAds::*isReady)() const);
    void ClearContextIfHidden(bool visible);
};

}  // namespace Korrin
