#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Entities {

/// A curve that gives a weight for each x from 0 to 1.
class INormalizedScalingPreset : public virtual Object {
public:
    virtual float Evaluate(float x) const = 0;
};

/// Rises slowly and then fast.
class ExponentialScalingPreset final : public INormalizedScalingPreset {
    REFLECTED(ExponentialScalingPreset);

public:
    float Evaluate(float x) const override;

private:
    float _CurveFactor = 2;  ///< 1 is a straight line.
    float _MinNormalized = 0;
};

/// Rises fast and then slowly.
class LogNormalizedScalingPreset final : public INormalizedScalingPreset {
    REFLECTED(LogNormalizedScalingPreset);

public:
    float Evaluate(float x) const override;

private:
    float _CurveFactor = 20;
    float _MinNormalized = 0;
};

/// Such a curve as an asset; a straight line without one.
class NormalizedScalingPresetSO final : public SavedDefinition {
    REFLECTED(NormalizedScalingPresetSO);

public:
    float Evaluate(float x) const { return _NormalizedFPScalingPreset ? _NormalizedFPScalingPreset->Evaluate(x) : x; }

private:
    Ref<INormalizedScalingPreset> _NormalizedFPScalingPreset;
};

}  // namespace Entities
