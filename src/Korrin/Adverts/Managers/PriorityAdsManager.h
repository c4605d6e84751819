#pragma once

#include "Korrin/Adverts/BaseAdsManager.h"

namespace Korrin::inline Adverts::inline Managers {

/// An older manager that picks, for each format, the first network with an ad loaded among three tiers: the first
/// choices, a middle tier in turn from an offset, and the back-fill. The offer wall comes from a network of its own,
/// and the banner's network, once chosen, stays. It has no app-open ads, no rewarded interstitials, no developer mode
/// and tells the visibility of nothing: asking for those throws, but for the readiness of app-open ads and rewarded
/// interstitials, which every remove-ads change asks and which answers not ready.
class PriorityAdsManager : public BaseAdsManager {
    REFLECTED(PriorityAdsManager);

public:
    using IAds::GetAdverts;
    /// The tiers in order, then the mock network.
    const std::vector<Weak<AAdverts>>& GetAdverts() const override;
    bool IsDeveloper() const override { NotImplemented("IsDeveloper"); }
    void SetIsDeveloper(bool) override { NotImplemented("IsDeveloper"); }

    bool IsPopupReady() const override;
    bool IsLiveInterstitialReady() const override;

    bool ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds = false) override;
    bool ShowRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowRewardedInterstitialIfReady(const std::string& placementID) override;
    bool ShowOfferWallIfReady(const std::string& placementID) override;
    bool ShowPopupIfReady(const std::string& placementID) override;
    bool PreloadBanner(BannerPosition position, BannerSize size) override;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;

    bool IsLiveAppOpenReady() const override { return false; }
    bool IsLiveRewardedInterstitialReady() const override { return false; }
    bool IsLiveRewardedVideoReady() const override;
    bool IsLiveOfferWallReady() const override;
    bool IsLiveBannerReady(BannerPosition, BannerSize) const override { NotImplemented("IsLiveBannerReady"); }
    bool ShowLiveAppOpenIfReady(const std::string&) override { NotImplemented("ShowLiveAppOpenIfReady"); }
    bool ShowLiveInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedInterstitialIfReady(const std::string&) override {
        NotImplemented("ShowLiveRewardedInterstitialIfReady");
    }
    bool ShowLiveOfferWallIfReady(const std::string& placementID) override;
    bool ShowLiveBannerIfReady(BannerPosition position, BannerSize size) override;
    bool IsLiveAppOpenVisible() const override { NotImplemented("IsLiveAppOpenVisible"); }
    bool IsLiveInterstitialVisible() const override { NotImplemented("IsLiveInterstitialVisible"); }
    bool IsLiveRewardedInterstitialVisible() const override { NotImplemented("IsLiveRewardedInterstitialVisible"); }
    bool IsLiveRewardedVideoVisible() const override { NotImplemented("IsLiveRewardedVideoVisible"); }
    bool IsLiveOfferWallVisible() const override { NotImplemented("IsLiveOfferWallVisible"); }
    bool IsLiveBannerSetToVisible() const override { NotImplemented("IsLiveBannerSetToVisible"); }
    void HideLiveBanner(BannerPosition position) override;
    void DestroyLiveBanner() override;
    /// Fails with "OfferWall not available" without an offer-wall network.
    Ref<Promise<OfferWallCurrencyUpdates>> GetLiveOfferWallCurrencyUpdate() override;

private:
    [[noreturn]] static void NotImplemented(std::string_view operation);
    /// The first network of the tiers whose format passes the test.
    template <class Format, class Test>
    Format* Select(Format* (AAdverts::*kind)() const, int rotation, Test test) const;
    template <class Format>
    Format* SelectLoaded(Format* (AAdverts::*kind)() const, int rotation) const;
    IBannerAds* GetHighestPriorityBanner(bool requireLoaded, BannerPosition position, BannerSize size) const;
    IOfferWallAds* OfferWallAds() const { return AdvertsWithOfferWall ? AdvertsWithOfferWall->OfferWall() : nullptr; }
    void NotifyOnShownListeners(AdType adType, const std::string& placementID) const;
    void ForEachListed(const std::function<void(const Weak<AAdverts>&)>& action) const;

    std::vector<Weak<AAdverts>> FirstPriority;
    std::vector<Weak<AAdverts>> MiddleRoundRobin;
    std::vector<Weak<AAdverts>> BackFill;
    Weak<AAdverts> AdvertsWithOfferWall;
    int _roundRobinInterstitialIndex = 0;
    int _roundRobinVideoIndex = 0;
    int _roundRobinBannerIndex = 0;
    int _roundRobinPopupIndex = 0;
    Weak<IBannerAds> _currentBannerAds;  ///< Chosen at the first request, for good.
    bool _bannerVisible = false;
    mutable std::vector<Weak<AAdverts>> _listed;
};

}  // namespace Korrin::inline Adverts::inline Managers
