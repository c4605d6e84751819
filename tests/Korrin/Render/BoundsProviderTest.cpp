#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Render/BoundsProvider.h"

namespace Korrin {
namespace {

using BoundsProviderTest = KorrinTest;

TEST_F(BoundsProviderTest, OnlyEnabledRenderersWidenTheMeasuredBox) {
    AddContent("Test/Cube", "!Mesh {Parts: [{Shape: Box}]}");
    SceneObject& root = Spawn(R"(
components: [!BoundsProvider {}, !MeshRenderer {Mesh: Test/Cube}]
children:
  - {name: Off, position: [10, 0, 0], components: [!MeshRenderer {Mesh: Test/Cube, Enabled: false}]}
  - {name: Inactive, position: [0, 10, 0], active: false, components: [!MeshRenderer {Mesh: Test/Cube}]})");
    auto& provider = *root.GetComponent<BoundsProvider>();
    provider.AutoDetectBounds();
    EXPECT_EQ(provider.LocalBounds(), Bounds::FromSize({0, 0, 0}, {1, 1, 1}));

    root.Find("Off")->GetComponent<MeshRenderer>()->SetEnabled(true);
    provider.AutoDetectBounds();
    EXPECT_EQ(provider.LocalBounds(), Bounds::FromSize({5, 0, 0}, {11, 1, 1}));
}

// A sprite counts where it is drawn: its own box alone would put every sprite at the object's origin.
TEST_F(BoundsProviderTest, ASpriteBesideAMeshIsMeasuredWhereItIsDrawn) {
    AddContent("Test/Cube", "!Mesh {Parts: [{Shape: Box}]}");
    AddContent("Test/Blank", "!Sprite {}");
    SceneObject& root = Spawn(R"(
position: [7, 0, 0]
components: [!BoundsProvider {}, !MeshRenderer {Mesh: Test/Cube}]
children:
  - {name: Flag, position: [3, 0, 0], components: [!SpriteRenderer {Sprite: Test/Blank, Size: [1, 1]}]})");
    auto& provider = *root.GetComponent<BoundsProvider>();
    provider.AutoDetectBounds();
    EXPECT_EQ(provider.LocalBounds(), Bounds::FromSize({1.5f, 0, 0}, {4, 1, 1}));
    EXPECT_EQ(root.Position(), Vector3(7, 0, 0)) << "the object is put back";
}

// The world box is the upright hull of the turned local one, and it is kept as set until either box is set again,
// however the object moves; each setting says so.
TEST_F(BoundsProviderTest, TheWorldBoxIsTheHullOfTheTurnedBoxAndIsKeptAsSet) {
    SceneObject& object = Spawn("position: [10, 0, 0]\nrotation: [0, 45, 0]\ncomponents: [!BoundsProvider {}]");
    auto& provider = *object.GetComponent<BoundsProvider>();
    int changes = 0;
    provider.BoundsChangedSignal.AddListener(&provider, [&] { ++changes; });
    const Bounds turned = provider.GetBounds();
    EXPECT_NEAR(turned.center.x, 10, 1e-5);
    EXPECT_NEAR(turned.Size().x, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(turned.Size().y, 1, 1e-5);
    EXPECT_NEAR(turned.Size().z, std::sqrt(2.0f), 1e-5);

    const Bounds set = Bounds::FromSize({10, 2, 0}, {2, 2, 2});
    provider.SetBounds(set);
    EXPECT_EQ(provider.GetBounds(), set) << "read back as it was set";
    EXPECT_NEAR(provider.LocalBounds().center.y, 2, 1e-5);
    object.SetPosition({0, 0, 0});
    EXPECT_EQ(provider.GetBounds(), set) << "moving the object does not refresh it";
    provider.SetLocalBounds(Bounds::FromSize({0, 0, 0}, {1, 1, 1}));
    EXPECT_NEAR(provider.GetBounds().center.x, 0, 1e-5);
    EXPECT_EQ(changes, 2);
}

// With nothing to measure, the object stays where and under what it was, and so does its box.
TEST_F(BoundsProviderTest, NothingToMeasureLeavesTheObjectAndItsBoxAlone) {
    SceneObject& parent = Spawn(
        "position: [1, 2, 3]\nchildren: [{name: Sign, position: [4, 0, 0], components: "
        "[!BoundsProvider {Center: [0, 1, 0], Size: [2, 2, 2]}]}]");
    SceneObject& sign = *parent.Find("Sign");
    auto& provider = *sign.GetComponent<BoundsProvider>();
    provider.AutoDetectBounds();
    EXPECT_EQ(sign.Parent(), &parent);
    EXPECT_EQ(sign.LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(provider.LocalBounds(), Bounds::FromSize({0, 1, 0}, {2, 2, 2}));
}

}  // namespace
}  // namespace Korrin
