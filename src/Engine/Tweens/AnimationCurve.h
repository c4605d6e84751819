#pragma once

#include <vector>

#include "Engine/Tweens/Ease.h"

namespace Engine {

class Json;

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// A number that changes over time. In content it is one of
///
///     2                          a constant
///     OutBack                    an ease from 0 to 1
///     [0, 1, 0]                  values spread evenly over 0..1
///     [[0, 0], [0.2, 1], ...]    [time, value], joined by straight lines; or [time, value, in slope, out slope]
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve FromEase(Ease ease);

    /// Outside its keys the curve keeps the nearest key's value; without keys it is 0.
    float Evaluate(float time) const;

    bool IsEmpty() const { return _keys.empty(); }
    /// In the order of their times.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);

    bool operator==(const AnimationCurve&) const = default;
    static AnimationCurve FromJson(const Json& node);
    Json ToJson() const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
