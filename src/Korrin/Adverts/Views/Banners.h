#pragma once

#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"
#include "Korrin/View/Responsive/SafeAreaController.h"

namespace Korrin {

/// The settings of advertising.
class AdvertsGlobalData final : public AGlobalDataObject<AdvertsGlobalData> {
    REFLECTED(AdvertsGlobalData);

public:
    bool ReserveSpaceForBanner() const { return _ReserveSpaceForBanner; }
    void SetReserveSpaceForBanner(bool reserve) { _ReserveSpaceForBanner = reserve; }

private:
    bool _ReserveSpaceForBanner = true;
};

/// How much room a banner takes, and where.
namespace BannerUtil {
float GetBannerHeightInDensityPixels(BannerSize bannerSize);
/// In screen pixels.
float GetBannerHeight(BannerSize bannerSize);
AnchorPresets ToAnchorPreset(BannerPosition bannerPosition);
PivotPresets ToPivotPreset(BannerPosition bannerPosition);
}  // namespace BannerUtil

/// A safe area that also keeps clear of the strip of a banner at the bottom.
class SafeAreaWithSmartBanner final : public SafeAreaController {
    REFLECTED(SafeAreaWithSmartBanner);

public:
    Rect GetSafeArea() const override;
};

}  // namespace Korrin
