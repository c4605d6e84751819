#pragma once

#include "Korrin/Adverts/ANetworkListAdsManager.h"

namespace Korrin::inline Adverts::inline Managers {

/// Drives a list of networks. A format is ready when any of them has it loaded, and the first that starts an ad wins.
class MultiSourceAdsManager : public ANetworkListAdsManager {
    REFLECTED(MultiSourceAdsManager);

public:
    using IAds::GetAdverts;
    const std::vector<Weak<AAdverts>>& GetAdverts() const override { return _Adverts; }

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
    bool ShowFirst(Format* (AAdverts::*kind)() const, const std::string& placementID);
    void TakeBannersDown(const std::function<void(IBannerAds&)>& takeDown);

    std::vector<Weak<AAdverts>> _Adverts;
};

}  // namespace Korrin::inline Adverts::inline Managers
