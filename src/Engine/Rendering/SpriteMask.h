#pragma once

#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

/// Shows nothing itself: its sprite's shape, where the alpha reaches the cutoff, is where the sprite renderers of the
/// same cameras that show only inside a mask are seen, and those that show only outside one are not. Every mask in a
/// camera's pass counts for every sprite renderer of that pass.
class SpriteMask final : public Renderer {
    REFLECTED(SpriteMask);

public:
    const Ref<Sprite>& GetSprite() const { return _Sprite; }
    void SetSprite(Ref<Sprite> sprite) { _Sprite = std::move(sprite); }
    /// In the object's own space.
    Vector2 Size() const { return _Size.value_or(_Sprite ? _Sprite->Size() / PixelsPerUnit : Vector2()); }
    /// Stretches the sprite.
    void SetSize(Vector2 size) { _Size = size; }

    Vector2 Pivot{0.5f};
    float PixelsPerUnit = 100;
    float AlphaCutoff = 0.2f;  ///< 0..1.

    void Submit(DrawList& list) const override;

private:
    Ref<Sprite> _Sprite;
    std::optional<Vector2> _Size;
};

}  // namespace Engine
