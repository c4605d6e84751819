#pragma once

#include "Engine/Rendering/Effect.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

/// A renderer of light, smoke or lines, which needs no material; see EffectStyle.
class AEffectRenderer : public Renderer {
    REFLECTED(AEffectRenderer);

public:
    EffectShape Shape;
    float Additive = EffectStyle::SOFT_LIGHT;
    float Core = 0;

protected:
    explicit AEffectRenderer(EffectShape shape) : Shape(shape) {}

    EffectStyle Style() const { return {Shape, Additive, Core, SortingOrder}; }
};

/// A halo around its object, or a pool of light lying in the object's x and z.
class Glow final : public AEffectRenderer {
    REFLECTED(Glow);

public:
    Glow() : AEffectRenderer(EffectShape::Glow) {}

    float Size = 1;  ///< Across.
    bool Flat = false;
    float Pulse = 0;      ///< How much the size swells and shrinks, as a fraction.
    float PulseRate = 1;  ///< Per second.

    void Submit(DrawList& list) const override;
};

/// A soft shade on the ground below its object, however that bobs or turns.
class BlobShadow final : public Renderer {
    REFLECTED(BlobShadow);

public:
    BlobShadow();

    float Size = 1;  ///< Across.
    float GroundHeight = 0.02f;

    void Submit(DrawList& list) const override;
};

}  // namespace Engine
