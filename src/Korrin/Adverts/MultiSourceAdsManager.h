/*
 * Declares the ads manager that answers for several networks at once. The public part reports
 * readiness and visibility and handles popups and banners, while the protected overrides supply
 * the per-format checks and shows to the base class. All of them draw on one weakly held list,
 * whose order decides which network is asked first.
 */
#pragma once

#include "Korrin/Adverts/BaseAdsManager.h"

namespace Korrin {

/// Drives a list of networks. A format is ready when any of them has it loaded, and the first that starts an ad wins.
class MultiSourceAdsManager : public BaseAdsManager {
    REFLECTED(MultiSourceAdsManager);

public:
    using IAds::GetAdverts;
    // The entries are weak and may be dead, so test each one before using it.
    const std::vector<Weak<AAdverts>>& GetAdverts() const override { return _Adverts; }
    bool IsDeveloper() const override { return _isDeveloper; }
    void SetIsDeveloper(bool developer) override;

    bool IsPopupReady() const override;
    bool IsLiveInterstitialReady() const override;
    bool IsAppOpenVisible() const override;
    bool IsInterstitialVisible() const override;
    bool IsRewardedInterstitialVisible() const override;
    bool IsRewardedVideoVisible() const override;
    bool IsOfferWallVisible() const override;
    bool IsBannerSetToVisible() const override;

    bool ShowPopupIfReady(const std::string& sourceForAnalytics) override;
    bool PreloadBanner(BannerPosition position, BannerSize size) override;
    void HideBanner(BannerPosition position) override;
    void DestroyBanner() override;
    /// Every offer wall is asked; the answer is the last one's.
    Ref<Promise<OfferWallCurrencyUpdates>> GetOfferWallCurrencyUpdate() override;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;

    bool IsLiveAppOpenReady() const override;
    bool IsLiveRewardedInterstitialReady() const override;
    bool IsLiveRewardedVideoReady() const override;
    bool IsLiveOfferWallReady() const override;
    bool IsLiveBannerReady(BannerPosition position, BannerSize size) const override;
    bool ShowLiveAppOpenIfReady(const std::string& placementID) override;
    bool ShowLiveInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveOfferWallIfReady(const std::string& placementID) override;
    bool ShowLiveBannerIfReady(BannerPosition position, BannerSize size) override;

private:
    /// The networks' formats of one kind, in order.
    template <class Format>
    auto Formats(Format* (AAdverts::*kind)() const) const;
    // Tries the formats of one kind in order and keeps the current ad info in step with the
    // attempt. False means that none started.
    template <class Format>
    bool ShowFirst(Format* (AAdverts::*kind)() const, const std::string& placementID);
    // Applies takeDown to each network's banner that is set to visible, between the two banner
    // signals.
    void TakeBannersDown(const std::function<void(IBannerAds&)>& takeDown);

    // Set through reflection. The networks are not owned here.
    std::vector<Weak<AAdverts>> _Adverts;
    bool _isDeveloper = false;
};

}  // namespace Korrin
