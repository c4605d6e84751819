#pragma once

#include <vector>

#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

// Content may write each of these as a pair: `Delay: [0.5, 2]`.
namespace Korrin {

/// An interval of floats.
struct FloatRange {
    REFLECTED_STRUCT(FloatRange);

    /// `t` is clamped to 0..1.
    float LinearEvaluateFor(float t) const;
    /// 0..1. In an empty range: 1 above it, else 0.
    float GetRangeRatio(float value) const;
    /// Both ends included.
    float RandomValueWithinRange() const;
    float GetMidPoint() const { return (LowerLimit + UpperLimit) * 0.5f; }
    float ClampValueToRange(float value) const;

    bool operator==(const FloatRange&) const = default;
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

    float LowerLimit = 0;
    float UpperLimit = 0;
};

/// New ranges made from a range, which stays as it was.
namespace FloatRangeExtensionMethods {
inline FloatRange WithLower(const FloatRange& range, float lower) {
    return {lower, range.UpperLimit};
}
inline FloatRange WithUpper(const FloatRange& range, float upper) {
    return {range.LowerLimit, upper};
}
inline FloatRange WithLowerPlus(const FloatRange& range, float additionToLower) {
    return {range.LowerLimit + additionToLower, range.UpperLimit};
}
inline FloatRange WithUpperPlus(const FloatRange& range, float additionToUpper) {
    return {range.LowerLimit, range.UpperLimit + additionToUpper};
}
inline FloatRange WithLowerUpper(const FloatRange&, float lower, float upper) {
    return {lower, upper};
}
}  // namespace FloatRangeExtensionMethods

/// An interval of whole numbers.
struct IntegerRange {
    REFLECTED_STRUCT(IntegerRange);

    IntegerRange() = default;
    IntegerRange(int lowerLimit, int upperLimit) : _LowerLimit(lowerLimit), _UpperLimit(upperLimit) {}

    int LowerLimit() const { return _LowerLimit; }
    int UpperLimit() const { return _UpperLimit; }
    float LinearEvaluateFor(float t) const { return AsFloats().LinearEvaluateFor(t); }
    float GetRangeRatio(float value) const;
    /// A whole number; the upper limit is excluded.
    float RandomValueWithinRange() const;
    /// Truncated toward zero.
    float GetMidPoint() const;
    float ClampValueToRange(float value) const { return AsFloats().ClampValueToRange(value); }
    /// `middle`, then UpperLimit() steps above it, then LowerLimit() steps below it that stop at 0.
    std::vector<int> GetIntegerVariationRange(int middle) const;
    FloatRange AsFloats() const { return {static_cast<float>(_LowerLimit), static_cast<float>(_UpperLimit)}; }

    bool operator==(const IntegerRange&) const = default;
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    int _LowerLimit = 0;
    int _UpperLimit = 0;
};

/// The bounds of a random or limited value.
struct MinMaxPair {
    REFLECTED_STRUCT(MinMaxPair);

    /// The two differ only for crossed bounds: Clamp tests Min first, and Limit tests Max first.
    float Clamp(float value) const;
    float Limit(float value) const { return value > Max ? Max : (value < Min ? Min : value); }
    /// Both ends included.
    float RandomValue() const;
    float Length() const { return Max - Min; }

    // Its bounds by place, so that an authored range can be held within limits: `FIELD(_Duration).Min(0).Max(10)`.
    static constexpr int length() { return 2; }
    float& operator[](int part) { return part == 0 ? Min : Max; }
    float operator[](int part) const { return part == 0 ? Min : Max; }

    bool operator==(const MinMaxPair&) const = default;
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

    float Min = 0;
    float Max = 0;
};

}  // namespace Korrin
