/*
 * Turns a sprite, its pivot and its object's transform into a quad for the draw list. With no
 * floats set the whole quad is submitted; otherwise VisibleTriangles first works out which part
 * the cuts leave.
 */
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
    FIELD(MaskInteraction);
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!_Sprite) return std::nullopt;
    return ToWorld(Bounds::FromSize({(0.5f - Pivot) * Size(), 0}, {Size(), 0}));
}

void SpriteRenderer::Submit(DrawList& list) const {
    if (!_Sprite) return;
    const Vector3 right = FacesCamera ? list.ViewRight() : Owner().Right();
    const Vector3 up = FacesCamera ? list.ViewUp() : Owner().Up();
    const EffectQuad quad = PlaceOn(Owner(), Size(), Pivot, right, up);
    const EffectStyle style{.Additive = Additive, .Order = SortingOrder, .Mask = MaskInteraction};
    // Any float leads to the slower path, even one that cuts nothing, such as "Opacity"; the
    // defaults then leave the whole sprite.
    if (Floats().empty()) return list.AddSprite(quad, FadedTint(), style, *_Sprite);
    list.AddSpritePart(quad, VisibleTriangles(), FadedTint(), style, *_Sprite);
}

EffectQuad SpriteRenderer::PlaceOn(const SceneObject& object, Vector2 size, Vector2 pivot, const Vector3& right,
                                   const Vector3& up) {
    const Vector2 half = size * Vector2(object.WorldScale()) / 2.0f;
    // From the object to the quad's centre: a pivot of 0.5 gives no shift, and a pivot of 0 moves
    // the centre by half the size along right and up.
    const Vector2 shift = (1.0f - 2.0f * pivot) * half;
    return {object.Position() + right * shift.x + up * shift.y, right * half.x, up * half.y};
}

std::vector<Vector2> SpriteRenderer::VisibleTriangles() const {
    const Vector2 start{Floats().GetOr("_StartX", 0), Floats().GetOr("_StartY", 0)};
    const Vector2 end{Floats().GetOr("_EndX", 1), Floats().GetOr("_EndY", 1)};
    const Rect part = Rect::FromMinMax(start, end).Intersection({0, 0, 1, 1});
    const float counterClockwise = Floats().GetOr("_Arc2", 0);
    // With "_Arc1" 90 and "_Arc2" 30, 240 degrees remain, starting 30 counter-clockwise of
    // "_Angle". Arcs that add up to 360 or more leave nothing.
    const float sweep = 360 - Floats().GetOr("_Arc1", 0) - counterClockwise;
    if (part.IsEmpty() || sweep <= 0) return {};

    UIMesh mesh;
    mesh.AddQuad(part, part, {});
    // The sector turns about the middle of the whole sprite, not of the part that is left.
    if (sweep < 360) mesh.KeepSector(Vector2(0.5f), Floats().GetOr("_Angle", 0) + counterClockwise, sweep);
    std::vector<Vector2> corners;
    for (const uint32_t index : mesh.Indices) corners.push_back(mesh.Vertices[index].Position);
    return corners;
}

}  // namespace Engine
