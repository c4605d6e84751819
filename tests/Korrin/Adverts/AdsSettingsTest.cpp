/*
 * Checks how advert settings and services turn into what the player's screen and analytics get:
 * the quiet time after a missing video, a banner's height and reserved strip, the remove-ads
 * conditions, and the events sent for a watch. The analytics tests install a recording platform
 * before loading components, set the saved counters themselves, dispatch the ads service's signals
 * by hand and run frames. They then compare the recorded lines exactly. Taking the lines also
 * empties the record, so each comparison covers just the steps since the one before.
 */
#include <stdexcept>

#include "Engine/Rendering/Screen.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Adverts/AdsAnalyticsModule.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/RemoveAdsConditions.h"
#include "Korrin/Adverts/Utils/FallbackAdverts.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

using AdsSettingsTest = KorrinTest;

/// Keeps what analytics was told of adverts: user properties as "name:value", events by name with their own
/// parameters.
struct AdsEventsPlatform : IAppPlatform, IAppPlatformAnalytics {
    Task<DependencyStatus> CheckAndFixDependencies() override { return FromResult(DependencyStatus::Available); }
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        // The reference into the vector stays valid because the loop lengthens this string and
        // appends nothing to the vector. Parameters keep the order in which they were passed, so a
        // watch reads "video_ad_watched context=_chest isFallback=0".
        std::string& line = Lines.emplace_back(eventName);
        for (const auto& parameter : parameters) {
            if (parameter.ParameterName == "context" || parameter.ParameterName == "isFallback")
                line += fmt::format(" {}={}", parameter.ParameterName, parameter.ValueText());
        }
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        // Properties without the "ad_" prefix are dropped, so that they cannot disturb the exact
        // lists the tests compare. Events have no such filter: whatever is logged shows up.
        if (name.starts_with("ad_")) Lines.push_back(name + ":" + value);
    }
    void SetUserId(const std::string&) override {}
    void SetConsent(bool) override {}

    // Hands over the lines and leaves an empty list behind, so a second call straight after it
    // returns nothing.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }

    std::vector<std::string> Lines;
};

class AdsAnalyticsTest : public KorrinTest {
protected:
    AdsAnalyticsTest() {
        // One object serves both interfaces, and it is in place before the template below creates
        // its components.
        IAppPlatform::Installed() = Platform;
        IAppPlatformAnalytics::Installed() = Platform;
        // Both counters name this one container and are told apart by their SaveID.
        AddContent("Saves/Ads", "!DataContainerDefinition {UniqueFilePath: ads}");
        AddContent("Saves/Rewarded", "!PersistentIntVariable {SaveID: rew, DataContainerDefinition: Saves/Ads}");
        AddContent("Saves/Interstitials", "!PersistentIntVariable {SaveID: int, DataContainerDefinition: Saves/Ads}");
        LoadTemplate(R"(
components:
  - !BaseAnalyticsManager {Implementation: !AppPlatformAnalyticsImplementation "#"}
  - !AppPlatformAnalyticsImplementation {}
  - !AppPlatformCoreManager {})");
    }

    /// The ads service, with a module that counts in the given variables (none when empty).
    IAds& StartAds(const std::string& counters) {
        // The text is pasted between the module's braces, so it must be a list of fields or empty.
        IAds& ads = *LoadTemplate("components: [!MultiSourceAdsManager {}, !AdsAnalyticsModule {" + counters + "}]")
                         .GetComponent<MultiSourceAdsManager>();
        // Frames pass before the service is handed out, so a test's signals come after the
        // components have had time to start.
        RunFrames(2);
        return ads;
    }

    Ref<AdsEventsPlatform> Platform = New<AdsEventsPlatform>();
};

// A place that has reported a missing video is quiet for 15 seconds; every other place, by its exact name, is not.
TEST_F(AdsSettingsTest, AMissingVideoIsReportedOnceInFifteenSecondsAtEachPlace) {
    // With a virtual clock the seconds pass by Skip alone, which makes the times below exact.
    Clock::UseVirtual(DateTime(2030, 1, 7, 12, 0, 0, DateTimeKind::Utc));
    VideoAdNotAvailableTrackingCooldownHelper cooldown;
    // The steps fall at 0, 0.5, 10, 10, 16, 16 and 20.9 seconds. "chest" is refused at 10 and
    // reported at 16, which shows that a refusal does not restart the wait: counted from 10, just
    // 6 seconds would have passed. "revive" is reported 20.4 seconds after its first time, and
    // "Chest" differs from "chest" by its capital.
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
    // The factor 3 below rests on this density: 480 / 160 = 3 screen pixels to one
    // density-independent pixel.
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
        // The large banner, for example, gives 90 here and 270 screen pixels on the next line.
        EXPECT_FLOAT_EQ(BannerUtil::GetBannerHeightInDensityPixels(c.Size), c.DensityPixels) << EnumName(c.Size);
        EXPECT_FLOAT_EQ(BannerUtil::GetBannerHeight(c.Size), 3 * c.DensityPixels) << EnumName(c.Size);
    }
    // Nine is outside both enumerations, and the lookups throw for it instead of falling back to a
    // default.
    EXPECT_THROW(BannerUtil::GetBannerHeightInDensityPixels(static_cast<BannerSize>(9)), std::out_of_range);
    EXPECT_THROW(BannerUtil::ToAnchorPreset(static_cast<BannerPosition>(9)), std::out_of_range);
    EXPECT_THROW(BannerUtil::ToPivotPreset(static_cast<BannerPosition>(9)), std::out_of_range);
}

// The banner's strip is 50 density pixels, 150 screen pixels here, at the bottom of the screen's own safe area.
TEST_F(AdsSettingsTest, TheBannersSafeAreaKeepsItsStripFreeOnlyWhileTheGameReservesItAndABannerShows) {
    Screen::Driver::SetWindowSize({1080, 1920});
    Screen::Driver::SetSafeInsets(0, 60, 0, 0);
    // The settings must exist as content before the global data is loaded, since Instance is read
    // right after.
    AddContent("Ads/Settings", "!AdvertsGlobalData {}");
    LoadGlobalData();
    AdvertsGlobalData& settings = *AdvertsGlobalData::Instance();
    SceneObject& canvas =
        Spawn("components: [!Canvas {}]\nchildren: [{name: A, components: [!SafeAreaWithSmartBanner {}]}]");
    const auto& area = *canvas.Child(0).GetComponent<SafeAreaWithSmartBanner>();
    const Rect screen = Screen::SafeArea();
    // Confirms that the second inset is the bottom one, on which the sums below are built.
    ASSERT_FLOAT_EQ(screen.y, 60);
    // GetSafeArea answers at once, but the rectangle's anchor is brought up to date by a frame, so
    // one is run before reading it. Anchors are fractions of the screen, hence the division by
    // 1920.
    const auto bottomAnchor = [&] {
        RunFrames();
        return RectTransform::Of(canvas.Child(0)).AnchorMin().y;
    };

    EXPECT_FLOAT_EQ(area.GetSafeArea().y, 60) << "no banner on the screen";
    EXPECT_FLOAT_EQ(bottomAnchor(), 60.0f / 1920);

    // This flag alone is enough to claim the strip, so reserving space is on by default.
    settings.SetBannerOnScreen(true);
    const Rect reserved = area.GetSafeArea();
    // The lower edge rises from 60 to 210 and the height shrinks by the same 150, which leaves the
    // upper edge where it was.
    EXPECT_FLOAT_EQ(reserved.y, 60 + 150);
    EXPECT_FLOAT_EQ(reserved.height, screen.height - 150);
    EXPECT_FLOAT_EQ(reserved.x, screen.x);
    EXPECT_FLOAT_EQ(reserved.width, screen.width);
    EXPECT_FLOAT_EQ(bottomAnchor(), 210.0f / 1920) << "the rectangle follows at the next frame";

    // The banner still counts as being on the screen, so it is this switch that gives the strip
    // back.
    settings.SetReserveSpaceForBanner(false);
    EXPECT_FLOAT_EQ(area.GetSafeArea().y, 60) << "the game no longer keeps the strip";
    EXPECT_FLOAT_EQ(bottomAnchor(), 60.0f / 1920);
}

TEST_F(AdsSettingsTest, TheRemoveAdsConditionsReadTheServiceAndAreFalseWithoutIt) {
    // The conditions are created before the service and asked again after it appears, so they must
    // look it up when read and not when built.
    const auto owned = New<HasRemoveAdsCondition>();
    const auto forced = New<ForceRemoveAdsCondition>();
    EXPECT_FALSE(owned->GetValue() || forced->GetValue()) << "no ads service";

    IAds& ads = AddService<MultiSourceAdsManager>();
    ads.SetForceRemoveAds(true);
    // Forcing the removal makes the owned condition true as well, but owning it does not make the
    // forced one true, as the last two checks show.
    EXPECT_TRUE(owned->GetValue() && forced->GetValue());
    ads.SetForceRemoveAds(false);
    ads.SetHasRemoveAds(true);
    EXPECT_TRUE(owned->GetValue());
    EXPECT_FALSE(forced->GetValue());
}

// The module reads the counters that the game's manager keeps: a watch reports the count, and only the chosen counts
// are conversions; a fallback's interstitial is no interstitial watched.
TEST_F(AdsAnalyticsTest, AWatchReportsItsCountAndOnlyTheChosenCountsAreConversions) {
    IAds& ads = StartAds("RewardedAdsWatched: Saves/Rewarded, InterstitialAdsWatched: Saves/Interstitials");
    const auto rewarded = Assets::Load<PersistentIntVariable>("Saves/Rewarded");
    // Set once and left alone: this is the 2 that the interstitial's line reports below.
    Assets::Load<PersistentIntVariable>("Saves/Interstitials")->SetValue(2);
    const Ref<IAdInfo> fallback = New<FallbackAdsInfo>(nullptr);
    // Drops whatever was recorded while starting.
    Platform->Take();

    // The count is set before the signal because the module reads it and does not add to it. Four
    // is not a chosen count, so two lines follow; five adds a third, matched by its beginning.
    rewarded->SetValue(4);
    ads.OnRewardedVideoCompletedSignal.Dispatch("chest", nullptr);
    RunFrames(2);
    EXPECT_THAT(Platform->Take(), ElementsAre("ad_rew_watched:4", "video_ad_watched context=_chest isFallback=0"));
    rewarded->SetValue(5);
    ads.OnRewardedVideoCompletedSignal.Dispatch("chest", fallback);
    RunFrames(2);
    EXPECT_THAT(Platform->Take(), ElementsAre("ad_rew_watched:5", "video_ad_watched context=_chest isFallback=1",
                                              StartsWith("user_ads_watched_5")));

    // Three signals make one line: coming up reports nothing, closing a fallback's interstitial
    // reports nothing, and closing an ordinary one reports the count.
    ads.OnInterstitialVisibleChangeSignal.Dispatch(true, nullptr);
    ads.OnInterstitialVisibleChangeSignal.Dispatch(false, fallback);
    ads.OnInterstitialVisibleChangeSignal.Dispatch(false, nullptr);
    RunFrames(2);
    EXPECT_THAT(Platform->Take(), ElementsAre("ad_inter_watched:2"));

    ads.OnRewardedVideoFailedToDisplaySignal.Dispatch("chest", nullptr);
    // The second failure at the same place falls within the quiet time and adds no line.
    ads.OnRewardedVideoFailedToDisplaySignal.Dispatch("chest", nullptr);
    RunFrames(2);
    EXPECT_THAT(Platform->Take(), ElementsAre("video_ad_not_available context=chest")) << "the place alone, once";
}

TEST_F(AdsAnalyticsTest, ACounterThatIsNotSetIsAnErrorAndNothingIsReported) {
    // Without fields the module has neither counter, so each of the two signals below ends in an
    // error of its own, in the order of dispatch.
    IAds& ads = StartAds("");
    Platform->Take();
    ads.OnRewardedVideoCompletedSignal.Dispatch("chest", nullptr);
    ads.OnInterstitialVisibleChangeSignal.Dispatch(false, nullptr);
    RunFrames(2);
    EXPECT_THAT(Platform->Take(), ElementsAre());
    EXPECT_THAT(TakeErrors(), ElementsAre("RewardedAdsWatched variable is not assigned.",
                                          "InterstitialAdsWatched variable is not assigned."));
}

}  // namespace
}  // namespace Korrin
