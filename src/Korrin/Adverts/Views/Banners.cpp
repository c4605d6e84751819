#include "Korrin/Adverts/Views/Banners.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"

namespace Korrin::inline Adverts {

namespace {

constexpr float LOW_BANNER = 50;
constexpr float HIGH_BANNER = 90;
constexpr float WIDEST_PHONE = 720;

float PixelsPerDensityPixel() {
    return Screen::Dpi() / Screen::BASELINE_DPI;
}

std::pair<AnchorPresets, PivotPresets> PresetsOf(BannerPosition bannerPosition) {
    switch (bannerPosition) {
        case BannerPosition::None:
        case BannerPosition::All:
        case BannerPosition::Bottom: return {AnchorPresets::BottonCenter, PivotPresets::BottomCenter};
        case BannerPosition::Top: return {AnchorPresets::TopCenter, PivotPresets::TopCenter};
        case BannerPosition::TopLeft: return {AnchorPresets::TopLeft, PivotPresets::TopLeft};
        case BannerPosition::TopRight: return {AnchorPresets::TopRight, PivotPresets::TopRight};
        case BannerPosition::BottomLeft: return {AnchorPresets::BottomLeft, PivotPresets::BottomLeft};
        case BannerPosition::BottomRight: return {AnchorPresets::BottomRight, PivotPresets::BottomRight};
        case BannerPosition::Center: return {AnchorPresets::MiddleCenter, PivotPresets::MiddleCenter};
    }
    throw std::out_of_range("bannerPosition");
}

}  // namespace

REFLECT(AdvertsGlobalData, EnhancedDataAsset) {
    FIELD(_ReserveSpaceForBanner).With(Tooltip("Reserve space for banner in save area"));
}

float BannerUtil::GetBannerHeightInDensityPixels(BannerSize bannerSize) {
    const float shorterSide = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    switch (bannerSize) {
        case BannerSize::Undefined:
        case BannerSize::Small: return LOW_BANNER;
        case BannerSize::Normal:
        case BannerSize::Smart: return shorterSide / PixelsPerDensityPixel() <= WIDEST_PHONE ? LOW_BANNER : HIGH_BANNER;
        case BannerSize::Large: return HIGH_BANNER;
    }
    throw std::out_of_range("bannerSize");
}

float BannerUtil::GetBannerHeight(BannerSize bannerSize) {
    return PixelsPerDensityPixel() * GetBannerHeightInDensityPixels(bannerSize);
}

AnchorPresets BannerUtil::ToAnchorPreset(BannerPosition bannerPosition) {
    return PresetsOf(bannerPosition).first;
}

PivotPresets BannerUtil::ToPivotPreset(BannerPosition bannerPosition) {
    return PresetsOf(bannerPosition).second;
}

}  // namespace Korrin::inline Adverts

namespace Korrin {

REFLECT(SafeAreaWithSmartBanner, SafeAreaController) {}

Rect SafeAreaWithSmartBanner::GetSafeArea() const {
    Rect area = SafeAreaController::GetSafeArea();
    const Weak<AdvertsGlobalData> settings = AdvertsGlobalData::Instance();
    if (!settings || !settings->ReserveSpaceForBanner()) return area;
    const float height = BannerUtil::GetBannerHeight(BannerSize::Normal);
    area.y += height;
    area.height -= height;
    return area;
}

}  // namespace Korrin
