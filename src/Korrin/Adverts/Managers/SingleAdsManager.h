#pragma once

#include "Korrin/Adverts/ANetworkListAdsManager.h"

namespace Korrin::inline Adverts::inline Managers {

/// Drives exactly one network, and passes every operation on to its formats.
class SingleAdsManager : public ANetworkListAdsManager {
    REFLECTED(SingleAdsManager);

public:
    using IAds::GetAdverts;
    /// The network, while it is there.
    const std::vector<Weak<AAdverts>>& GetAdverts() const override;

    bool ShowPopupIfReady(const std::string& sourceForAnalytics) override;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;

    bool ShowLiveInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowLiveRewardedInterstitialIfReady(const std::string& placementID) override;
    bool ShowLiveBannerIfReady(BannerPosition position, BannerSize size) override;
    void HideLiveBanner(BannerPosition position) override;
    void DestroyLiveBanner() override;

private:
    template <class Format>
    Format* FormatOf(Format* (AAdverts::*kind)() const) const;
    void TakeBannerDown(const std::function<void(IBannerAds&)>& takeDown);

    Weak<AAdverts> _Adverts;
    bool _bannerVisible = false;  ///< What the last show answered; a hide leaves it.
    mutable std::vector<Weak<AAdverts>> _listed;
};

}  // namespace Korrin::inline Adverts::inline Managers
