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

}  // namespace
}  // namespace Korrin
