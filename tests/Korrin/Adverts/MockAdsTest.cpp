#include "Korrin/Adverts/Mock/MockAds.h"

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

class MockAdsTest : public KorrinTest {};

/// Whether a tap at the point lands on the overlay's image.
bool Blocks(const SceneObject& overlay, Vector2 point) {
    const std::vector<PointerHit> hits = EventSystem::RaycastAll(point);
    return !hits.empty() && hits.front().Target && hits.front().Target->Parent() == &overlay;
}

TEST_F(MockAdsTest, TheBlockingOverlayCoversTheWholeScreenUntilItsRootGoes) {
    Weak<SceneObject> first = &MockUtils::ShowBlockingOverlay(Color::RED);
    RunFrames();
    EXPECT_EQ(first->Name(), "ScreenBlocker");
    EXPECT_EQ(first->Child(0).Name(), "Image");
    EXPECT_EQ(first->Child(0).GetComponent<Image>()->GetColor(), Color::RED);
    for (Vector2 point : {Vector2{1, 1}, Vector2{539, 959}, Vector2{270, 480}})
        EXPECT_TRUE(Blocks(*first, point)) << point.x << ", " << point.y;

    // A second one, a strip along the top, and the first under it still takes the rest.
    Weak<SceneObject> strip =
        &MockUtils::ShowBlockingOverlay(Color::BLUE, AnchorPresets::HorStretchTop, PivotPresets::TopCenter, {540, 100});
    RunFrames();
    // Screen positions count up from the bottom.
    EXPECT_TRUE(Blocks(*strip, {270, 955}) && Blocks(*strip, {5, 865})) << "the strip is the top 100 pixels";
    EXPECT_FALSE(Blocks(*strip, {270, 855}));
    EXPECT_TRUE(Blocks(*first, {270, 480}));

    first->Destroy();
    RunFrames();
    EXPECT_TRUE(EventSystem::RaycastAll({270, 480}).empty()) << "nothing is left in the middle";
}

TEST_F(MockAdsTest, AMockInfoPrintsEachValueFollowedByTheDivider) {
    EXPECT_EQ(MockAdsInfo::CreateRewardedVideoInfo("unit")->PrintInfo(" | "),
              "AdUnitIdentifier: unit | AdFormat: RewardedVideo | NetworkName: MockAds | Revenue: 0 | "
              "RevenuePrecision: N/A | ");
}

// The simulated load times are held to what the authoring tools offer, 0 to 30 seconds.
TEST_F(MockAdsTest, TheContentCheckHoldsTheLoadTimesWithinThirtySeconds) {
    AddContent("Mocks", R"(assets:
  Fine: {components: [!MockAppOpenAds {VirtualLoadTime: [0, 30]}, !MockRewardedVideoAds {VirtualLoadTime: [1, 3]}]}
  Long: {components: [!MockAppOpenAds {VirtualLoadTime: [1, 40]}]}
  Crossed: {components: [!MockInterstitialAds {VirtualLoadTime: [5, 2]}]}
  Negative: {components: [!MockBannerAds {VirtualLoadTime: [-1, 2]}]}
)");
    Assets::Load<SceneObject>("Mocks/Fine");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre());
    for (const char* key : {"Mocks/Long", "Mocks/Crossed", "Mocks/Negative"}) {
        Assets::Load<SceneObject>(key);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("VirtualLoadTime must lie from 0 to 30")))
            << key;
    }
}

}  // namespace
}  // namespace Korrin
