#pragma once

#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/ValueScaling/ValueScalingType.h"

namespace Korrin::inline Utils::inline ValueScaling {

/// The scale that every level applies, from this one up to the next record's.
struct ValueScalingRecord {
    REFLECTED_STRUCT(ValueScalingRecord);

    ValueScalingRecord() = default;
    ValueScalingRecord(int level, float scale) : _Level(level), _Scale(scale) {}

    /// The first level of the record's range.
    int Level() const { return _Level; }
    float Scale() const { return _Scale; }

private:
    int _Level = 0;
    float _Scale = 0;
};

/// How a base value grows with a level. T is int, which is rounded after each record's range, or float.
class ValueScalingDefinition final : public SavedDefinition {
    REFLECTED(ValueScalingDefinition);

public:
    ValueScalingType ScalingType() const { return _ScalingType; }
    const std::vector<ValueScalingRecord>& Records() const { return _Records; }

    template <class T>
    T ScaleValue(T baseValue, int targetLevel) const;
    /// The step of one range. Fractions grow from the base value; a multiplier compounds on `value`.
    template <class T>
    T ApplyScale(T value, T baseValue, float scale, int levelDifference) const;

private:
    ValueScalingType _ScalingType = ValueScalingType::Flat;
    std::vector<ValueScalingRecord> _Records;
};

}  // namespace Korrin::inline Utils::inline ValueScaling
