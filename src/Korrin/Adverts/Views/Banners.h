#pragma once

#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"
#include "Korrin/View/Responsive/SafeAreaController.h"

namespace Korrin::inline Adverts {

/// The settings of advertising.
class AdvertsGlobalData final : public AGlobalDataObject<AdvertsGlobalData> {
    REFLECTED(AdvertsGlobalData);

public:
    /// Whether the screens keep the banner's strip free now: while the game wants that and a banner is on the screen.
    bool ReserveSpaceForBanner() const { return _ReserveSpaceForBanner && _bannerOnScreen; }
    void SetReserveSpaceForBanner(bool reserve) { _ReserveSpaceForBanner = reserve; }
    bool BannerOnScreen() const { return _bannerOnScreen; }
    /// Told by the ads service as its banner comes and goes.
    void SetBannerOnScreen(bool shown) { _bannerOnScreen = shown; }

protected:
    void PlayModeEnded() override { _bannerOnScreen = false; }

private:
    bool _ReserveSpaceForBanner = true;

    bool _bannerOnScreen = false;
};

/// How much room a banner takes, and where.
namespace BannerUtil {
float GetBannerHeightInDensityPixels(BannerSize bannerSize);
/// In screen pixels.
float GetBannerHeight(BannerSize bannerSize);
AnchorPresets ToAnchorPreset(BannerPosition bannerPosition);
PivotPresets ToPivotPreset(BannerPosition bannerPosition);
}  // namespace BannerUtil

}  // namespace Korrin::inline Adverts

namespace Korrin {

/// A safe area that also keeps clear of the strip of a banner at the bottom.
class SafeAreaWithSmartBanner final : public SafeAreaController {
    REFLECTED(SafeAreaWithSmartBanner);

public:
    Rect GetSafeArea() const override;
};

}  // namespace Korrin
