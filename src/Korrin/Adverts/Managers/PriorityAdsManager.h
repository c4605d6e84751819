#pragma once

#include "Korrin/Adverts/BaseAdsManager.h"

namespace Korrin {

/// An older manager that picks, for each format, the first network with an ad loaded among three tiers: the first
/// choices, a middle tier in turn from an offset, and the back-fill. The offer wall comes from a network of its own,
/// and the banner's network, once chosen, stays. It has no app-open ads, no rewarded interstitials and tells the
/// visibility of nothing: those answer false.
class PriorityAdsManager : public BaseAdsManager {
    REFLECTED(PriorityAdsManager);

public:
    using IAds::GetAdverts;
    /// The tiers in order, then the mock network.
    const std::vector<Weak<AAdverts>>& GetAdverts() const override;
    bool IsDeveloper() const override { return false; }
    void SetIsDeveloper(bool) override {}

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
    bool IsLiveBannerReady(BannerPosition, BannerSize) const override { return false; }
    bool ShowLiveAppOpenIfReady(const std::string&) override { return false; }
    bool ShowLiveInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedInterstitialIfReady(const std::string&) override { return false; }
    bool ShowLiveOfferWallIfReady(const std::string& placementID) override;
    bool ShowLiveBannerIfReady(BannerPosition position, BannerSize size) override;
    bool IsLiveAppOpenVisible() const override { return false; }
    bool IsLiveInterstitialVisible() const override { return false; }
    bool IsLiveRewardedInterstitialVisible() const override { return false; }
    bool IsLiveRewardedVideoVisible() const override { return false; }
    bool IsLiveOfferWallVisible() const override { return false; }
    bool IsLiveBannerSetToVisible() const override { return false; }
    void HideLiveBanner(BannerPosition position) override;
    void DestroyLiveBanner() override;
    /// Fails with "OfferWall not available" without an offer-wall network.
    Ref<Promise<OfferWallCurrencyUpdates>> GetLiveOfferWallCurrencyUpdate() override;

private:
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

}  // namespace Korrin
