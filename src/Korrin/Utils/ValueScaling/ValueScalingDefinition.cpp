/*
 * Computes how a base value grows with a level. ScaleValue walks the records in level order, works
 * out how many levels each one covers, and passes the running value through ApplyScale, which
 * relies on Step for the arithmetic and fits the result to T. The original base travels along
 * unchanged, because the additive kinds measure their growth from it.
 */
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinitionsTranslator.h"

namespace Korrin::inline Utils::inline ValueScaling {

REFLECT(ValueScalingDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT_STRUCT(ValueScalingRecord) {
    FIELD(_Level).Json("Lv");
    FIELD(_Scale).Json("Scale");
}

namespace {

/// Each kind with its help, one a line, for the field that chooses among them.
std::string ScalingTypeTooltip() {
    std::string text;
    for (const ValueScalingType kind : EnumValues<ValueScalingType>()) {
        text += fmt::format("{}{}: {}", text.empty() ? "" : "\n", EnumName(kind), ValueScalingTypeHelp(kind));
    }
    return text;
}

}  // namespace

REFLECT(ValueScalingDefinition, SavedDefinition) {
    FIELD(_ScalingType).Json("Type").Alias("_ModifierType").With(Tooltip(ScalingTypeTooltip()));
    FIELD(_Records).Json("Recs");
}

namespace {

// For base 100 over three levels, a percentage scale of 10 and a fraction scale of 0.1 both add
// about 30, whatever value has already grown to.
double Step(ValueScalingType type, double value, double base, float scale, int levels) {
    const double product = static_cast<float>(levels) * scale;
    switch (type) {
        case ValueScalingType::Flat: return value + product;
        case ValueScalingType::AdditivePercentage: return value + base * product / 100.0;
        case ValueScalingType::AdditiveFraction: return value + base * product;
        case ValueScalingType::Multiplier: return value * std::pow(static_cast<double>(scale), levels);
    }
    throw std::out_of_range("Unknown ValueScalingType");
}

}  // namespace

// With Flat, base 10, records (level 1, scale 2) and (level 5, scale 3) and target 6, the first
// covers levels 1 to 4 and gives 18, the second covers 5 and 6 and gives 24.
template <class T>
T ValueScalingDefinition::ScaleValue(T baseValue, int targetLevel) const {
    if (targetLevel <= 0) return baseValue;
    // Records are nearly always in order, and then a read allocates nothing.
    std::vector<ValueScalingRecord> sorted;
    if (!std::ranges::is_sorted(_Records, {}, &ValueScalingRecord::Level)) {
        sorted = _Records;
        std::ranges::stable_sort(sorted, {}, &ValueScalingRecord::Level);
    }
    // An empty copy means the stored list was already in order, or has no records.
    const std::vector<ValueScalingRecord>& records = sorted.empty() ? _Records : sorted;

    T value = baseValue;
    for (size_t i = 0; i < records.size(); ++i) {
        // Exclusive end, in 64 bits so that the largest int level plus one does not overflow.
        int64_t end = int64_t{targetLevel} + 1;
        if (i + 1 < records.size()) end = std::min<int64_t>(end, records[i + 1].Level());
        if (end - records[i].Level() < 1) break;
        value = ApplyScale(value, baseValue, records[i].Scale(), Math::SaturateToInt(end - records[i].Level()));
    }
    return value;
}

template <class T>
T ValueScalingDefinition::ApplyScale(T value, T baseValue, float scale, int levelDifference) const {
    if (levelDifference < 1) return value;
    const double result = Step(_ScalingType, value, baseValue, scale, levelDifference);
    if constexpr (std::is_integral_v<T>) {
        // Judged after rounding, halves to even, so that exactly -2147483648 fits and 2147483647.5 does not.
        const double rounded = Math::Round(result);
        // Written as a negated range test so that NaN, which fails both comparisons, throws too.
        if (!(rounded >= -0x1p31 && rounded < 0x1p31))
            throw std::overflow_error("The scaled value does not fit in an int");
        return Math::RoundToInt(rounded);
    } else {
        return static_cast<T>(result);
    }
}

// The template bodies are visible only here, so another T needs its own instantiations.
template int ValueScalingDefinition::ScaleValue(int, int) const;
template float ValueScalingDefinition::ScaleValue(float, int) const;
template int ValueScalingDefinition::ApplyScale(int, int, float, int) const;
template float ValueScalingDefinition::ApplyScale(float, float, float, int) const;

}  // namespace Korrin::inline Utils::inline ValueScaling
