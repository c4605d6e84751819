/*
 * Remaps the texture coordinates of the mesh that Image builds, so that the fields select or
 * mirror part of the sprite.
 */
#include "Korrin/CustomUI/ImageWithOverriddenUvs.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {
inline namespace CustomUI {

REFLECT(ImageWithOverriddenUvs, Image) {
    FIELD(MinU);
    FIELD(MaxU);
    FIELD(MinV);
    FIELD(MaxV);
}

void ImageWithOverriddenUvs::PopulateMesh(UIMesh& mesh) {
    Image::PopulateMesh(mesh);
    if (!GetSprite()) return;
    // The sprite shares its texture with others.
    const Rect region = GetSprite()->Region().Uv;
    for (UIVertex& vertex : mesh.Vertices) {
        const Vector2 own = (vertex.Uv - region.Min()) / region.Size();
        // In a region from 0.5 to 0.75, u 0.75 gives own 1; MinU 1 and MaxU 0 turn it into 0, thus
        // 0.5.
        vertex.Uv = region.Min() + Vector2(TransformU(own.x), TransformV(own.y)) * region.Size();
    }
}

}  // namespace CustomUI
}  // namespace Korrin
