#pragma once

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Vector.h"

namespace Engine {

/// The pictures that the effect shader draws without a texture. Their numbers are in Shaders/Effect.
enum class EffectShape { Glow, Disc, Ring, Star, Square, Puff, Shadow, SoftLine, SolidLine, DashedLine, Picture };

/// How a glow, particle or line is painted. Effects of one order take one draw call together, or two if only some
/// of them add light.
struct EffectStyle {
    EffectShape Shape = EffectShape::Glow;
    float Additive = 1;  ///< 0 covers what is behind, 1 only adds light.
    float Core = 0;      ///< How white-hot the middle is, 0..1.
    int Order = 0;
};

/// The value at `t` (0..1) along evenly spaced keys; `fallback` when there are none.
template <class T>
T SampleKeys(const std::vector<T>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    const float place = Math::Clamp01(t) * (keys.size() - 1);
    const size_t index = Math::FloorToInt(place);
    if (index + 1 >= keys.size()) return keys.back();
    return keys[index] + (keys[index + 1] - keys[index]) * (place - index);
}

}  // namespace Engine
