/*
 * Turns x into a weight that starts at _MinNormalized for 0 and reaches 1 at 1, along an
 * exponential or a logarithmic curve. Each curve is divided by its own value at 1, and nothing is
 * clamped, so an x outside 0 to 1 runs past those ends.
 */
#include "Entities/Level/Flow/NormalizedScalingPresets.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(ExponentialScalingPreset, Object) {
    type.JsonName("Exponential");
    FIELD(_CurveFactor).Json("curveFactor");
    FIELD(_MinNormalized).Json("minNormalized").Min(0).Max(1);
}

REFLECT(LogNormalizedScalingPreset, Object) {
    type.JsonName("LogNormalized");
    FIELD(_CurveFactor).Json("curveFactor");
    FIELD(_MinNormalized).Json("minNormalized").Min(0).Max(1);
}

REFLECT(NormalizedScalingPresetSO, SavedDefinition) {
    FIELD(_NormalizedFPScalingPreset).Json("NormalizedFPScalingPreset");
}

float ExponentialScalingPreset::Evaluate(float x) const {
    // A line is also what the curve tends to as its factor nears 0, where the formula divides by nothing.
    const bool straight = Math::Approximately(_CurveFactor, 1) || _CurveFactor == 0;
    // With factor 2 and minimum 0, x = 0.5 gives 1.718 / 6.389, about 0.27.
    return Math::LerpUnclamped(_MinNormalized, 1,
                               straight ? x : std::expm1(_CurveFactor * x) / std::expm1(_CurveFactor));
}

float LogNormalizedScalingPreset::Evaluate(float x) const {
    // A factor of 0 would divide 0 by 0. With 20, x = 0.5 gives ln 11 / ln 21, about 0.79.
    const float factor = std::max(_CurveFactor, 0.01f);
    return Math::LerpUnclamped(_MinNormalized, 1, std::log1p(factor * x) / std::log1p(factor));
}

}  // namespace Entities
