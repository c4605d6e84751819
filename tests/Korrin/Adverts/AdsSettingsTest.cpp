#include <stdexcept>

#include "Engine/Rendering/Screen.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Adverts/AdsAnalyticsModule.h"
#include "Korrin/Adverts/MultiSourceAdsManager.h"
#include "Korrin/Adverts/RemoveAdsConditions.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using AdsSettingsTest = KorrinTest;

// A place that has reported a missing video is quiet for 15 seconds; every other place, by its exact name, is not.
TEST_F(AdsSettingsTest, AMissingVideoIsReportedOnceInFifteenSecondsAtEachPlace) {
    Clock::UseVirtual(DateTime(2030, 1, 7, 12, 0, 0, DateTimeKind::Utc));
    VideoAdNotAvailableTrackingCooldownHelper cooldown;
    const struct {
        double After;  // Seconds since the step before.
        const char* Location;
        bool Reported;
    } steps[] = {{0, "chest", true}, {0.5, "revive", true}, {9.5, "chest", false}, {0, "Chest", true},
                 {6, "chest", true}, {0, "chest", false},   {4.9, "revive", true}};
    double at = 0;
    for (const auto& step : steps) {
        Clock::Skip(TimeSpan::FromSeconds(step.After));
        at += step.After;
        EXPECT_EQ(cooldown.ShouldReport(step.Location), step.Reported) << step.Location << " at " << at << " s";
    }
}

// On a phone 1080 pixels wide at 480 dpi, 360 density-independent pixels, the normal banner is the low one.
TEST_F(AdsSettingsTest, ABannersHeightFollowsItsSizeAndTheScreensDensity) {
    Screen::Driver::SetWindowSize({1080, 1920});
    ASSERT_FLOAT_EQ(Screen::Dpi(), 480);
    const struct {
        BannerSize Size;
        float DensityPixels;
    } cases[] = {{BannerSize::Undefined, 50},
                 {BannerSize::Small, 50},
                 {BannerSize::Normal, 50},
                 {BannerSize::Smart, 50},
                 {BannerSize::Large, 90}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(BannerUtil::GetBannerHeightInDensityPixels(c.Size), c.DensityPixels) << EnumName(c.Size);
        EXPECT_FLOAT_EQ(BannerUtil::GetBannerHeight(c.Size), 3 * c.DensityPixels) << EnumName(c.Size);
    }
    EXPECT_THROW(BannerUtil::GetBannerHeightInDensityPixels(static_cast<BannerSize>(9)), std::out_of_range);
    EXPECT_THROW(BannerUtil::ToAnchorPreset(static_cast<BannerPosition>(9)), std::out_of_range);
    EXPECT_THROW(BannerUtil::ToPivotPreset(static_cast<BannerPosition>(9)), std::out_of_range);
}

TEST_F(AdsSettingsTest, TheRemoveAdsConditionsReadTheServiceAndAreFalseWithoutIt) {
    const auto owned = New<HasRemoveAdsCondition>();
    const auto forced = New<ForceRemoveAdsCondition>();
    EXPECT_FALSE(owned->GetValue() || forced->GetValue()) << "no ads service";

    IAds& ads = AddService<MultiSourceAdsManager>();
    ads.SetForceRemoveAds(true);
    EXPECT_TRUE(owned->GetValue() && forced->GetValue());
    ads.SetForceRemoveAds(false);
    ads.SetHasRemoveAds(true);
    EXPECT_TRUE(owned->GetValue());
    EXPECT_FALSE(forced->GetValue());
}

}  // namespace
}  // namespace Korrin
