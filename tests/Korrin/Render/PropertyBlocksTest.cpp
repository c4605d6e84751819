/*
 * Checks that the renderer helper adds single values to a renderer's property block, that an own
 * block clears what was there, and that a property name maps to one stable number.
 */
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Render/PropertyBlocks.h"

namespace Korrin {
namespace {

using PropertyBlocksTest = KorrinTest;

// The helper adds to what a renderer has; an own block stands for everything that the renderer has.
TEST_F(PropertyBlocksTest, TheHelperKeepsOtherValuesAndAnOwnBlockReplacesThem) {
    auto& renderer = SceneObject::Create("Tile").AddComponent<MeshRenderer>();
    const auto texture = New<Sprite>();
    RendererHelper::SetPerRendererTexture(renderer, texture);
    RendererHelper::SetPerRendererColor(renderer, Color::RED);
    EXPECT_EQ(renderer.GetPropertyBlock().Textures.GetOr("_MainTex"), texture);
    EXPECT_EQ(renderer.GetPropertyBlock().Vectors.GetOr("_Color"), Vector4(1, 0, 0, 1));

    // Both values above are read before this block is made and written, because afterwards the
    // renderer's texture and vector maps are empty.
    AutoMatPropBlock own(renderer);
    own.SetFloat("_Glow", 0.5f);
    EXPECT_EQ(own.GetFloat("_Glow"), 0.5f);
    EXPECT_TRUE(renderer.GetPropertyBlock().Textures.empty());
    EXPECT_TRUE(renderer.GetPropertyBlock().Vectors.empty());
}

TEST_F(PropertyBlocksTest, APropertyKeepsItsNumberAndEachHasItsOwn) {
    // Only sameness and difference are compared, so the numbers themselves may change.
    const int glow = AutoMatPropBlock::GetPropertyID("_Glow");
    EXPECT_EQ(AutoMatPropBlock::GetPropertyID("_Glow"), glow);
    EXPECT_NE(AutoMatPropBlock::GetPropertyID("_Fade"), glow);
}

}  // namespace
}  // namespace Korrin
