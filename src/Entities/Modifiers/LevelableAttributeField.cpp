/*
 * Computes an attribute's value at a level from a list of entries, each giving an increment that
 * holds until the next entry takes over. GetTypedValue walks the entries as spans of levels and
 * leaves the arithmetic of each span to AggregateValue, which the int and float classes supply.
 * The formatting methods build on the same two level lookups, and nothing is cached.
 */
#include "Entities/Modifiers/LevelableAttributeField.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Math/Math.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(IntLevelableAttributeField, LevelableAttributeField) {
    type.JsonName("IntLvlAttrFld");
    type.With(
        Obsolete("This class is deprecated and will be removed in the future. Use IntScalableAttributeField instead."));
}

REFLECT(FloatLevelableAttributeField, LevelableAttributeField) {
    type.JsonName("FloatLvlAttrFld");
    type.With(Obsolete(
        "This class is deprecated and will be removed in the future. Use FloatScalableAttributeField instead."));
}

template <AttributeNumber T>
LevelableAttributeField<T>::LevelableAttributeField(Ref<AttributeDefinition> definition,
                                                    std::vector<LevelData> levelData)
    : _LevelData(std::move(levelData)) {
    // Growth type and base value keep their defaults here, so a field built this way grows
    // linearly from 0.
    this->SetDefinition(std::move(definition));
}

template <AttributeNumber T>
T LevelableAttributeField<T>::GetTypedValue(int level) const {
    // At level 0 or below the result is 0 for both kinds of growth, whatever the base value.
    T value = _GrowthType == AttributeGrowthType::Exponential && level > 0 ? _BaseValue : 0;
    int covered = 0;
    for (size_t i = 0; i < _LevelData.size(); ++i) {
        // A span ends just before the next entry's level. With linear entries (1, 10) and (4, 5),
        // level 5 takes three levels of 10 and two of 5, which makes 40.
        const int end = i + 1 < _LevelData.size() ? std::min(_LevelData[i + 1].Level() - 1, level) : level;
        // Reached once the level is covered. Entry levels must rise strictly, because an entry
        // that adds no levels also ends the walk.
        if (end <= covered) break;
        value = AggregateValue(value, _LevelData[i].Increment(), end - covered);
        covered = end;
    }
    return value;
}

int IntLevelableAttributeField::AggregateValue(int current, int increment, int levelDiff) const {
    switch (GrowthType()) {
        case AttributeGrowthType::Linear:
            return Math::WrappingAdd(current, Math::WrappingMultiply(increment, levelDiff));
        case AttributeGrowthType::Exponential:
            // From a base of 2 and an increment of 3, two levels give 2 * 3^2 = 18.
            return Math::RoundToInt(current * std::pow(static_cast<double>(increment), levelDiff));
    }
    // Reached only by a growth type outside the two cases; the value then passes through
    // unchanged.
    Log::Error("Unknown growth type");
    return current;
}

float FloatLevelableAttributeField::AggregateValue(float current, float increment, int levelDiff) const {
    switch (GrowthType()) {
        case AttributeGrowthType::Linear: return current + increment * static_cast<float>(levelDiff);
        case AttributeGrowthType::Exponential:
            return static_cast<float>(current * std::pow(static_cast<double>(increment), levelDiff));
    }
    Log::Error("Unknown growth type");
    return current;
}

template <AttributeNumber T>
T LevelableAttributeField<T>::GetLevelIncrementValue(int level) const {
    T increment = 0;
    for (const LevelData& entry : _LevelData) {
        // Relies on ascending order. With entries at levels 1 and 4, level 3 still gets the first
        // increment; a level below the first entry gets 0.
        if (entry.Level() > level) break;
        increment = entry.Increment();
    }
    return increment;
}

template <AttributeNumber T>
auto LevelableAttributeField<T>::DefaultFormatter() const -> const Formatter* {
    return this->Definition() ? this->Definition()->DefaultFormatter() : nullptr;
}

template <AttributeNumber T>
std::string LevelableAttributeField<T>::GetFormatedValue(int level, const Formatter* formatter) const {
    return Formated(GetTypedValue(level), formatter);
}

template <AttributeNumber T>
std::string LevelableAttributeField<T>::GetFormatedIncrementValue(int level, const Formatter* formatter) const {
    return Formated(GetLevelIncrementValue(level), formatter);
}

template <AttributeNumber T>
std::string LevelableAttributeField<T>::Formated(T value, const Formatter* formatter) const {
    // The caller's formatter wins, then the attribute's default; with neither, the number is
    // written in the invariant culture.
    if (!formatter) formatter = DefaultFormatter();
    return formatter ? formatter->FormatValue(value) : FormatNumber(value, {}, Culture::Invariant());
}

template <AttributeNumber T>
bool LevelableAttributeField<T>::Equals(const ABaseAttributeField& other) const {
    if (!ABaseAttributeField::Equals(other)) return false;
    // The cast is unchecked and leans on the base comparison above, so the two must stay in this
    // order.
    const auto& field = static_cast<const LevelableAttributeField&>(other);
    return _GrowthType == field._GrowthType && _BaseValue == field._BaseValue && _LevelData == field._LevelData;
}

// The member templates are defined in this source file, so another number type needs its own
// instantiation here to link.
template class LevelableAttributeField<int>;
template class LevelableAttributeField<float>;

}  // namespace Entities
