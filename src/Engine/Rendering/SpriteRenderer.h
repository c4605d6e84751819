#pragma once

#include "Engine/Rendering/Effect.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

/// Draws an unlit sprite in its object's x and y. Its floats can cut it: it shows what lies between "_StartX" and
/// "_EndX" and between "_StartY" and "_EndY" (0..1), less "_Arc1" degrees clockwise and "_Arc2" counter-clockwise of
/// "_Angle".
class SpriteRenderer final : public Renderer {
    REFLECTED(SpriteRenderer);

public:
    const Ref<Sprite>& GetSprite() const { return _Sprite; }
    void SetSprite(Ref<Sprite> sprite) { _Sprite = std::move(sprite); }
    /// In the object's own space.
    Vector2 Size() const { return _Size.value_or(_Sprite ? _Sprite->Size() / PixelsPerUnit : Vector2()); }
    /// Stretches the sprite.
    void SetSize(Vector2 size) { _Size = size; }
    /// The corners of the triangles that the cuts leave, 0..1 across the sprite.
    std::vector<Vector2> VisibleTriangles() const;
    /// Where a sprite of that size lies on an object, drawn along those axes.
    static EffectQuad PlaceOn(const SceneObject& object, Vector2 size, Vector2 pivot, const Vector3& right,
                              const Vector3& up);

    Vector2 Pivot{0.5f};  ///< The point of the sprite that lies on the object.
    float PixelsPerUnit = 100;
    bool FacesCamera = false;
    float Additive = 0;
    SpriteMaskInteraction MaskInteraction = SpriteMaskInteraction::None;

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

private:
    Ref<Sprite> _Sprite;
    std::optional<Vector2> _Size;
};

}  // namespace Engine
