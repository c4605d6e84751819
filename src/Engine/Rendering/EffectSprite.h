#pragma once

#include "Engine/Rendering/Effect.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

/// One of the effect shapes as a white sprite, for the interface.
class EffectSprite final : public Sprite {
    REFLECTED(EffectSprite);

public:
    /// Shared by all who ask for the same.
    static EffectSprite& Of(EffectShape shape, float additive);

    Vector2 Size() const override { return Vector2(PIXELS); }

private:
    static constexpr int PIXELS = 128;

    Bitmap Paint() override;

    EffectShape _Shape = EffectShape::Glow;
    float _Additive = 0;
};

}  // namespace Engine
