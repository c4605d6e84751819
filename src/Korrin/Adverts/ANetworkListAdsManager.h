#pragma once

#include <ranges>

#include "Korrin/Adverts/BaseAdsManager.h"

namespace Korrin {

/// What a manager answers in the same way however many networks it drives: a format is ready or visible when any
/// network's is, the banner is preloaded and the offer wall shown and asked through each network in order. The
/// networks are those of `GetAdverts()`; how an ad is shown, and the banner put up and taken down, stays with the
/// manager.
class ANetworkListAdsManager : public BaseAdsManager {
    REFLECTED(ANetworkListAdsManager);

public:
    bool IsDeveloper() const override { return _isDeveloper; }
    void SetIsDeveloper(bool developer) override;

    bool IsPopupReady() const override;
    bool IsLiveInterstitialReady() const override;

    /// False without a banner.
    bool PreloadBanner(BannerPosition position, BannerSize size) override;

protected:
    bool IsLiveAppOpenReady() const override;
    bool IsLiveRewardedInterstitialReady() const override;
    bool IsLiveRewardedVideoReady() const override;
    bool IsLiveOfferWallReady() const override;
    bool IsLiveBannerReady(BannerPosition position, BannerSize size) const override;
    bool ShowLiveAppOpenIfReady(const std::string& placementID) override;
    bool ShowLiveOfferWallIfReady(const std::string& placementID) override;
    bool IsLiveAppOpenVisible() const override;
    bool IsLiveInterstitialVisible() const override;
    bool IsLiveRewardedInterstitialVisible() const override;
    bool IsLiveRewardedVideoVisible() const override;
    bool IsLiveOfferWallVisible() const override;
    bool IsLiveBannerSetToVisible() const override;
    /// Every offer wall is asked; the answer is the last one's, null without one.
    Ref<Promise<OfferWallCurrencyUpdates>> GetLiveOfferWallCurrencyUpdate() override;

    /// The networks' formats of one kind, in order, leaving out the networks without one.
    template <class Format>
    auto Formats(Format* (AAdverts::*kind)() const) const {
        return GetAdverts() | std::views::transform([kind](const Weak<AAdverts>& network) {
                   return network ? (*network.*kind)() : nullptr;
               }) |
               std::views::filter([](const Format* format) { return format != nullptr; });
    }

private:
    bool _isDeveloper = false;
};

}  // namespace Korrin
