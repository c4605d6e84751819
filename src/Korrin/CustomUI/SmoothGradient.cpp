/*
 * Tints an image by blending four corner colours, either over the vertices of its mesh or in the
 * corner colours of a sprite.
 */
#include "Korrin/CustomUI/SmoothGradient.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace Gradients {

REFLECT(SmoothGradient, Image) {
    FIELD(TopLeftColor);
    FIELD(TopRightColor);
    FIELD(BottomLeftColor);
    FIELD(BottomRightColor);
}

void SmoothGradient::UpdateVertexSpriteColor(Sprite& sprite, Color topLeft, Color topRight, Color bottomLeft,
                                             Color bottomRight) {
    // The sprite keeps its corners column by column, from the bottom up, unlike the parameters.
    if (sprite.CornerColors.size() == Sprite::CORNERS)
        sprite.CornerColors = {bottomLeft, topLeft, bottomRight, topRight};
}

void SmoothGradient::UpdateVertexSpriteColor(Sprite& sprite) const {
    UpdateVertexSpriteColor(sprite, TopLeftColor, TopRightColor, BottomLeftColor, BottomRightColor);
}

void SmoothGradient::PopulateMesh(UIMesh& mesh) {
    Image::PopulateMesh(mesh);
    const Rect area = DrawingRect();
    // The base has to fill the mesh first, since its tints are multiplied here. A vertex on the
    // bottom edge, a quarter of the way from the left, gets three quarters of BottomLeftColor and
    // one quarter of BottomRightColor.
    for (UIVertex& vertex : mesh.Vertices) {
        const float x = Math::InverseLerp(area.x, area.XMax(), vertex.Position.x);
        const float y = Math::InverseLerp(area.y, area.YMax(), vertex.Position.y);
        vertex.Tint =
            vertex.Tint * Lerp(Lerp(BottomLeftColor, BottomRightColor, x), Lerp(TopLeftColor, TopRightColor, x), y);
    }
}

}  // namespace Gradients
}  // namespace CustomUI
}  // namespace Korrin
