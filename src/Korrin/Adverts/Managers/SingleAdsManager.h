#pragma once

#include "Korrin/Adverts/BaseAdsManager.h"

namespace Korrin {

/// Drives exactly one network, and passes every operation on to its formats.
class SingleAdsManager : public BaseAdsManager {
    REFLECTED(SingleAdsManager);

public:
    using IAds::GetAdverts;
    /// The network, while it is there.
    const std::vector<Weak<AAdverts>>& GetAdverts() const override;
    bool IsDeveloper() const override { return _isDeveloper; }
    void SetIsDeveloper(bool developer) override;

    bool IsPopupReady() const override;
    bool IsAppOpenVisible() const override;
    bool IsInterstitialVisible() const override;
    bool IsRewardedInterstitialVisible() const override;
    bool IsRewardedVideoVisible() const override;
    bool IsOfferWallVisible() const override;
    bool IsBannerSetToVisible() const override;
    bool IsLiveInterstitialReady() const override;

    bool ShowPopupIfReady(const std::string& sourceForAnalytics) override;
    bool PreloadBanner(BannerPosition position, BannerSize size) override;
    void HideBanner(BannerPosition position) override;
    void DestroyBanner() override;
    /// Null without an offer wall.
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
    template <class Format>
    Format* FormatOf(Format* (AAdverts::*kind)() const) const;
    template <class Format, class Question>
    bool Ask(Format* (AAdverts::*kind)() const, Question question) const;
    void TakeBannerDown(const std::function<void(IBannerAds&)>& takeDown);

    Weak<AAdverts> _Adverts;
    bool _isDeveloper = false;
    bool _bannerVisible = false;  ///< What the last show answered; a hide leaves it.
    mutable std::vector<Weak<AAdverts>> _listed;
};

}  // namespace Korrin
