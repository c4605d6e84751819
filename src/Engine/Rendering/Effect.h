#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

/// A flat piece of an effect: its middle, and the vectors from there to its right and top edges.
struct EffectQuad {
    Vector3 Center;
    Vector3 Right;
    Vector3 Up;
};

/// The pictures that the effect shader draws without a texture. Their numbers are in Shaders/Effect.
enum class EffectShape { Glow, Disc, Ring, Star, Square, Puff, Shadow, SoftLine, SolidLine, DashedLine, Picture };

/// Whether a sprite shows only inside the sprite masks of its pass, only outside them, or regardless.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// How a glow, particle or line is painted. Effects of one order take one draw call together, or two if only some
/// of them add light.
struct EffectStyle {
    /// Light that also covers a little keeps its colour where it piles up, instead of burning out to white.
    static constexpr float SOFT_LIGHT = 0.55f;

    EffectShape Shape = EffectShape::Glow;
    float Additive = SOFT_LIGHT;  ///< 0 covers what is behind, 1 only adds light.
    float Core = 0;               ///< How white-hot the middle is, 0..1.
    int Order = 0;
    SpriteMaskInteraction Mask = SpriteMaskInteraction::None;
};

}  // namespace Engine
