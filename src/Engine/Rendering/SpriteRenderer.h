#pragma once

#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

/// Draws an unlit sprite in its object's x and y, centred on it.
class SpriteRenderer final : public Renderer {
    REFLECTED(SpriteRenderer);

public:
    const Ref<Sprite>& GetSprite() const { return _Sprite; }
    void SetSprite(Ref<Sprite> sprite) { _Sprite = std::move(sprite); }
    /// In the object's own space.
    Vector2 Size() const { return _Sprite ? _Sprite->Size() / PixelsPerUnit : Vector2(); }

    float PixelsPerUnit = 100;
    bool FacesCamera = false;
    float Additive = 0;

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

private:
    Ref<Sprite> _Sprite;
};

}  // namespace Engine
