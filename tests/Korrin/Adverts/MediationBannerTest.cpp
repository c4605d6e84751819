/*
 * Checks the mediation banner against a recording SDK: where it is placed, when it is loaded,
 * shown or hidden, and how it is rebuilt after being destroyed. The fixture installs the recorder,
 * and the tests play the SDK's part by dispatching its loaded, failed and clicked signals. Changes
 * in whether the banner is wanted go into the same list as the SDK calls, so the expected lists
 * fix the order of both. Take empties that list, so each check covers only the steps since the
 * last one.
 */
#include "Engine/Reflection/Enum.h"
#include "Korrin/Adverts/Mediation/MediationBannerAds.h"
#include "Korrin/Adverts/RecordingMediation.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

class MediationBannerTest : public KorrinTest {
protected:
    // The installed SDK is global state. It is set before a test creates its banner and cleared in
    // the destructor, so the next test does not find this recorder.
    MediationBannerTest() { IMediationSdk::Installed() = _sdk; }
    ~MediationBannerTest() override { IMediationSdk::Installed() = nullptr; }

    MediationBannerAds& Banner(const std::string& fields = "{}") {
        auto& banner = *Spawn("components: [!MediationBannerAds " + fields + "]").GetComponent<MediationBannerAds>();
        banner.SetADUnitId("unit");
        // Marks a change of the wish, as opposed to a call to the SDK; a repeated show or hide
        // adds no second mark.
        banner.OnSetToVisibleChangeSignal.AddListener(
            &banner, [this](bool up) { _sdk->Calls.push_back(fmt::format("wanted {}", up)); });
        return banner;
    }
    void Loaded() { _sdk->Banner.Loaded.Dispatch({}); }

    Ref<RecordingMediation> _sdk = New<RecordingMediation>();
};

TEST_F(MediationBannerTest, OnlyTopStandsAtTheTopAndTheSettingsAreGivenAtCreation) {
    for (const auto& [position, expected] : std::vector<std::pair<BannerPosition, MediationBannerPosition>>{
             {BannerPosition::Top, MediationBannerPosition::TopCenter},
             {BannerPosition::Bottom, MediationBannerPosition::BottomCenter},
             {BannerPosition::TopLeft, MediationBannerPosition::BottomCenter},
             {BannerPosition::Center, MediationBannerPosition::BottomCenter},
             {BannerPosition::None, MediationBannerPosition::BottomCenter}}) {
        EXPECT_EQ(MediationBannerAds::ToSdkPosition(position), expected) << EnumName(position);
    }
    // A value outside the enum throws instead of falling back to the bottom like the unlisted
    // corners.
    EXPECT_THROW(MediationBannerAds::ToSdkPosition(static_cast<BannerPosition>(42)), std::out_of_range);

    Banner("{DefaultBannerPosition: Top, AdaptiveBanners: false, AutoRefresh: false}").Initialize();
    // The banner has to exist before settings can be applied to it, so create comes first. The
    // extra and refresh calls stem from the two settings turned off here; with the defaults,
    // creation is followed directly by the colour.
    EXPECT_THAT(_sdk->Take(),
                ElementsAre("create  TopCenter", "extra adaptive_banner=false", "refresh false", "colour"));
}

TEST_F(MediationBannerTest, AWantedBannerComesUpWhenItLoadsAndAnUnwantedOneIsKeptHidden) {
    MediationBannerAds& banner = Banner();
    banner.Initialize();
    _sdk->Take();

    EXPECT_TRUE(banner.ShowIfReady(BannerPosition::Bottom, BannerSize::Normal)) << "before any banner has loaded";
    EXPECT_TRUE(banner.ShowIfReady(BannerPosition::Bottom, BannerSize::Normal));
    // The first call changes the wish, the second finds it already set, and neither reaches the
    // SDK because nothing has loaded.
    EXPECT_THAT(_sdk->Take(), ElementsAre("wanted true"));
    banner.Preload(BannerPosition::Bottom, BannerSize::Normal);
    banner.Preload(BannerPosition::Top, BannerSize::Normal);
    EXPECT_THAT(_sdk->Take(), ElementsAre("refresh false", "load", "move TopCenter")) << "one load, but the move";
    Loaded();
    // Six frames go past the point where an unwanted banner would be hidden again, and a wanted
    // one gets no such call.
    RunFrames(6);
    EXPECT_THAT(_sdk->Take(), ElementsAre());

    banner.Hide(BannerPosition::Bottom);
    banner.Hide(BannerPosition::Bottom);
    // The second hide is repeated to the SDK, but the wish had already changed, so it is announced
    // once.
    EXPECT_THAT(_sdk->Take(), ElementsAre("wanted false", "hide", "hide"));
    // The service may show a fresh banner of its own accord; it is hidden at once and five frames later.
    Loaded();
    // Four frames stay short of the fifth, so only the immediate hide is seen; two more make six,
    // and the delayed hide has run.
    RunFrames(4);
    EXPECT_THAT(_sdk->Take(), ElementsAre("hide"));
    RunFrames(2);
    EXPECT_THAT(_sdk->Take(), ElementsAre("hide"));
    // A click on a banner that is not wanted also leads to a hide.
    _sdk->Banner.Clicked.Dispatch({});
    EXPECT_THAT(_sdk->Take(), ElementsAre("hide"));
}

TEST_F(MediationBannerTest, ADestroyedBannerIsCreatedAgainBeforeTheNextLoad) {
    MediationBannerAds& banner = Banner();
    banner.Initialize();
    banner.Preload(BannerPosition::Top, BannerSize::Normal);
    Loaded();
    banner.ShowIfReady(BannerPosition::Top, BannerSize::Normal);
    _sdk->Take();

    banner.DestroyBanner();
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(banner.IsSetToVisible());
    EXPECT_THAT(_sdk->Take(), ElementsAre("destroy", "wanted false"));
    // Destroying cleared the loaded state, so this call builds a new banner, directly at the
    // position asked for and without a separate move.
    banner.Preload(BannerPosition::Top, BannerSize::Normal);
    EXPECT_THAT(_sdk->Take(), ElementsAre("create  TopCenter", "colour", "refresh false", "load"));

    _sdk->Banner.LoadFailed.Dispatch({MediationErrorCode::NoFill, "none"});
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("[MediationBannerAds] FailedToReceiveAd NoFill")));
    EXPECT_FALSE(banner.IsLoaded());
    // A failed load leaves the banner itself in place, so the new attempt loads again without
    // another create.
    banner.Preload(BannerPosition::Top, BannerSize::Normal);
    EXPECT_THAT(_sdk->Take(), ElementsAre("refresh false", "load")) << "a failed load is tried only when asked";
}

}  // namespace
}  // namespace Korrin
