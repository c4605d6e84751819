#include "App/StandIns/LocalMediation.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Adverts/AdsManager.h"
#include "Entities/GameTest.h"
#include "Korrin/Adverts/AAdsManager.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/CameraUtils/CameraOffsetByBannerHeight.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Entities {
namespace {

using App::LocalMediation;
using Korrin::MediationFormat;

class BannerTest : public GameTest {
public:
    static LocalMediation& Network() { return *LocalMediation::Current(); }
    static AAdsManager& Ads() { return *AGame::TryGetServiceAndCast<IAds, AAdsManager>(); }
    // Taken from the network's own description, as "top", "bottom" or "none", so a manager that
    // merely believes its banner is up cannot pass.
    static std::string Shown() { return Network().Describe().Find("banner")->AsString(); }
    static bool Reserved() { return AdvertsGlobalData::Instance()->ReserveSpaceForBanner(); }
};

TEST_F(BannerTest, TheBannerStandsAtTheBottomOfTheMenuUntilItIsDestroyedAndComesBackWhenAskedAgain) {
    Boot();
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Ads().IsBannerSetToVisible());
    EXPECT_TRUE(Reserved()) << "the screens keep its strip free";
    Play().Tap("Towers");
    Play().Wait(1);
    EXPECT_EQ(Shown(), "bottom") << "the tabs stand above it";

    // Destroying takes back the wish for a banner as well as the banner itself, unlike a failed
    // load, which leaves the wish standing.
    Ads().DestroyBanner();
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Ads().IsBannerSetToVisible());
    EXPECT_FALSE(Reserved());

    // The banner was destroyed, so it is loaded again before it is shown. The other edge is used
    // to show that the new position counts and not the earlier one.
    Ads().PreloadBanner(BannerPosition::Top, BannerSize::Normal);
    Ads().ShowBannerIfReady(BannerPosition::Top, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "top");
    EXPECT_TRUE(Reserved());
    Ads().HideBanner(BannerPosition::All);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
}

TEST_F(BannerTest, RemoveAdsTakesTheBannerAndItsStripAway) {
    Boot();
    ASSERT_TRUE(Reserved());
    const auto ads = [] { return AGame::TryGetServiceAndCast<IAds, AdsManager>(); };
    ads()->SetHasRemoveAds(true);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
    // With remove-ads owned the request is turned down by its return value, not just left without
    // effect.
    EXPECT_FALSE(ads()->ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));

    ads()->SetHasRemoveAds(false);
    ads()->ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Reserved());

    // Set once more so that the restart has something to remember: the next session can start
    // without a banner only if the setting was saved.
    ads()->SetHasRemoveAds(true);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
    Restart();
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
}

TEST_F(BannerTest, ABannerThatCannotLoadLeavesTheScreenAsItWas) {
    // Launch and WaitForMenu take the place of Boot, because the failure has to be set after the
    // network exists and before the starting banner is loaded.
    Launch();
    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::NoFill);
    WaitForMenu();
    Play().Wait(0.5);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved()) << "no strip is kept for a banner that is not there";
    EXPECT_FALSE(Ads().IsBannerReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_TRUE(Ads().IsBannerSetToVisible()) << "it is still wanted, and comes up once one loads";

    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::None);
    // Loading is enough here. No show call follows, since the earlier wish still stands and brings
    // the banner up.
    Ads().PreloadBanner(BannerPosition::Bottom, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Reserved());
}

TEST_F(BannerTest, TheStartingBannerKeepsToThePolicysRules) {
    AddContent("Ads/Policy", R"(
assets:
  Config: !MonetizationConfigData
    CanShowBanner: !IntVariableCondition {Variable: Saves/Battle/GamesPlayed, ActivationValue: 3}
  Placements: !AdPlacementsConfigData {})");
    Boot();
    EXPECT_EQ(Shown(), "none") << "no banner before the third game";
    EXPECT_FALSE(Ads().IsBannerSetToVisible());
    // No banner call is made; the change of the variable alone has to bring the banner up.
    Assets::Load<AVariable<int>>("Saves/Battle/GamesPlayed")->SetValue(3);
    Play().Wait(0.5);
    EXPECT_EQ(Shown(), "bottom");
}

// Three rigs that share _Rig and override its Camera child by name. The offset applies in full at
// the expected banner height and grows in proportion: a banner 54 high would move Sliding by -54 /
// 27 = -2, and the other two by about -1.
constexpr const char* CAMERAS = R"(assets:
  _Rig:
    children:
      - {name: Camera, position: [0, 10, -10], rotation: [45, 0, 0], components: [!CameraOffsetByBannerHeight {}]}
      - {name: Target, position: [2, 0, 3]}
  Sliding: {use: Tests/Cameras/_Rig, children: [{name: Camera, components: [!CameraOffsetByBannerHeight
    {OffsetAtExpectedBannerHeight: [0, -1, 0], ExpectedBannerHeight: 27, LookAt: "#Target"}]}]}
  Keeping: {use: Tests/Cameras/_Rig, children: [{name: Camera, components: [!CameraOffsetByBannerHeight
    {OffsetAtExpectedBannerHeight: [0, -1, 0], PreserveComposition: true, LookAt: "#Target"}]}]}
  EarlyKeeping: {use: Tests/Cameras/_Rig, children: [{name: Camera, components: [!CameraOffsetByBannerHeight
    {OffsetAtExpectedBannerHeight: [0, -1, 0], PreserveComposition: true, ApplyAfter: Body, LookAt: "#Target"}]}]}
)";

TEST_F(BannerTest, TheCameraMovesByTheBannersHeightWhileOneIsShownAndKeepsItsTargetWhereAsked) {
    AddContent("Tests/Cameras", CAMERAS);
    Boot();
    struct Case {
        const char* Rig;
        // The height the offset is divided by. The rigs that don't author one are expected to use
        // 54.000004.
        float ExpectedHeight;
        // Whether the camera also rotates to keep its target in place. EarlyKeeping asks for this
        // too, but with ApplyAfter set to Body its rotation stays as it was.
        bool Turns;
    };
    for (const Case& c :
         {Case{"Sliding", 27, false}, Case{"Keeping", 54.000004f, true}, Case{"EarlyKeeping", 54.000004f, false}}) {
        SCOPED_TRACE(c.Rig);
        SceneObject& rig = Instantiate(*Assets::Load<SceneObject>(std::string("Tests/Cameras/") + c.Rig));
        SceneObject& camera = rig.Child(0);
        const Vector3 target = rig.Child(1).Position();
        const Vector3 start = camera.Position();
        const Quaternion facing = camera.Rotation();
        // The direction to the target in the camera's own axes. If it is the same before and
        // after, the target has not moved on the screen.
        const auto seen = [&] { return Normalized(Inverse(camera.Rotation()) * (target - camera.Position())); };
        const Vector3 seenBefore = seen();

        Play().RunFrames(2);
        const Vector3 offset = camera.GetComponent<CameraOffsetByBannerHeight>()->CurrentOffset();
        EXPECT_NEAR(offset.y, -BannerUtil::GetBannerHeight(BannerSize::Normal) / c.ExpectedHeight, 1e-4);
        // The rig's camera is pitched by 45 degrees, so its own down is not the world's down, and
        // the offset has to be turned by the starting rotation before it is added.
        EXPECT_LT(Magnitude(camera.Position() - (start + facing * offset)), 1e-4) << "moved in the camera's axes";
        if (c.Turns) {
            EXPECT_LT(Magnitude(seen() - seenBefore), 1e-4) << "the target keeps its place on the screen";
            // Moving alone would shift the target on the screen, so the camera must have turned as
            // well. Comparing forward vectors shows that it did.
            EXPECT_GT(Magnitude(camera.Rotation() * Vector3(0, 0, 1) - facing * Vector3(0, 0, 1)), 1e-4);
        } else {
            EXPECT_LT(Magnitude(camera.Rotation() * Vector3(0, 0, 1) - facing * Vector3(0, 0, 1)), 1e-6);
        }

        Ads().HideBanner(BannerPosition::All);
        Play().RunFrames(2);
        EXPECT_EQ(camera.GetComponent<CameraOffsetByBannerHeight>()->CurrentOffset(), Vector3());
        EXPECT_LT(Magnitude(camera.Position() - start), 1e-4) << "back where it stood";
        EXPECT_LT(Magnitude(camera.Rotation() * Vector3(0, 0, 1) - facing * Vector3(0, 0, 1)), 1e-6);
        // The banner is brought back and the rig removed, so that the next case starts with a
        // banner up, as this one did.
        Ads().ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal);
        rig.Destroy();
        Play().RunFrames(2);
    }
}

}  // namespace
}  // namespace Entities
