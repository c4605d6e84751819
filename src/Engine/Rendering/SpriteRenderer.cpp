#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/UI/UIMesh.h"

namespace Engine {

REFLECT(SpriteRenderer, Renderer) {
    FIELD(_Sprite);
    FIELD(_Size);
    FIELD(Pivot);
    FIELD(PixelsPerUnit);
    FIELD(FacesCamera);
    FIELD(Additive);
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!_Sprite) return std::nullopt;
    return ToWorld(Bounds::FromSize({(0.5f - Pivot) * Size(), 0}, {Size(), 0}));
}

void SpriteRenderer::Submit(DrawList& list) const {
    if (!_Sprite) return;
    const Vector2 half = Size() * Vector2(Owner().WorldScale()) / 2.0f;
    const Vector3 right = FacesCamera ? list.ViewRight() : Owner().Right();
    const Vector3 up = FacesCamera ? list.ViewUp() : Owner().Up();
    const Vector2 shift = (1.0f - 2.0f * Pivot) * half;
    const EffectQuad quad{Owner().Position() + right * shift.x + up * shift.y, right * half.x, up * half.y};
    const EffectStyle style{.Additive = Additive, .Order = SortingOrder};
    if (Floats().empty()) return list.AddSprite(quad, FadedTint(), style, *_Sprite);
    list.AddSpritePart(quad, VisibleTriangles(), FadedTint(), style, *_Sprite);
}

std::vector<Vector2> SpriteRenderer::VisibleTriangles() const {
    const Vector2 start{Floats().GetOr("_StartX", 0), Floats().GetOr("_StartY", 0)};
    const Vector2 end{Floats().GetOr("_EndX", 1), Floats().GetOr("_EndY", 1)};
    const Rect part = Rect::FromMinMax(start, end).Intersection({0, 0, 1, 1});
    const float counterClockwise = Floats().GetOr("_Arc2", 0);
    const float sweep = 360 - Floats().GetOr("_Arc1", 0) - counterClockwise;
    if (part.IsEmpty() || sweep <= 0) return {};

    UIMesh mesh;
    mesh.AddQuad(part, part, {});
    if (sweep < 360) mesh.KeepSector(Vector2(0.5f), Floats().GetOr("_Angle", 0) + counterClockwise, sweep);
    std::vector<Vector2> corners;
    for (const uint32_t index : mesh.Indices) corners.push_back(mesh.Vertices[index].Position);
    return corners;
}

}  // namespace Engine
