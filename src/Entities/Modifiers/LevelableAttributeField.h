#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeFields.h"

namespace Entities {

/// A field that adds up an increment for each level. Deprecated: new content uses the framework's scalable fields.
template <AttributeNumber T>
class LevelableAttributeField : public AAttributeField<T>, public IScalableAttributeField<T> {
    REFLECTED_TEMPLATE(LevelableAttributeField, ABaseAttributeField) {
        type.With(Obsolete(
            "This class is deprecated and will be removed in the future. Use ScalableAttributeField<T> instead."));
        FIELD(_GrowthType).Json("GrowthType");
        FIELD(_BaseValue).Json("Value");
        FIELD(_LevelData).Json("LevelData");
    }

    using Formatter = IScalableAttributeField<>::Formatter;

    /// The increment from a level on.
    struct LevelData {
        REFLECTED_STRUCT_TEMPLATE(LevelData) {
            FIELD(_Level).Json("Lv");
            FIELD(_Increment).Json("Inc");
        }

        LevelData() = default;
        explicit LevelData(int level) : _Level(level) {}
        LevelData(int level, T increment) : _Level(level), _Increment(increment) {}

        int Level() const { return _Level; }
        T Increment() const { return _Increment; }
        bool operator==(const LevelData&) const = default;
        /// By level.
        bool operator<(const LevelData& other) const { return _Level < other._Level; }

        int _Level = 1;
        T _Increment = 0;
    };

    LevelableAttributeField() = default;
    LevelableAttributeField(Ref<AttributeDefinition> definition, std::vector<LevelData> levelData);

    AttributeScaling ScalingType() const override { return AttributeScaling::Scalable; }
    T GetTypedValue(int level) const override;
    T GetLevelIncrementValue(int level) const override;
    const Formatter* DefaultFormatter() const override;
    std::string GetFormatedValue(int level, const Formatter* formatter = nullptr) const override;
    std::string GetFormatedIncrementValue(int level, const Formatter* formatter = nullptr) const override;
    bool Equals(const ABaseAttributeField& other) const override;

protected:
    /// The value after `levelDiff` more levels of `increment`; each kind does its own arithmetic.
    virtual T AggregateValue(T current, T increment, int levelDiff) const = 0;
    AttributeGrowthType GrowthType() const { return _GrowthType; }

private:
    std::string Formated(T value, const Formatter* formatter) const;

    AttributeGrowthType _GrowthType = AttributeGrowthType::Linear;
    T _BaseValue = 0;                   ///< Where exponential growth starts; linear growth starts from 0.
    std::vector<LevelData> _LevelData;  ///< By ascending level.
};

/// A levelable field of whole numbers.
class IntLevelableAttributeField final : public LevelableAttributeField<int> {
    REFLECTED(IntLevelableAttributeField);

public:
    using LevelableAttributeField::LevelableAttributeField;

protected:
    /// Whole numbers that wrap on overflow.
    int AggregateValue(int current, int increment, int levelDiff) const override;
};

/// A levelable field of fractional numbers.
class FloatLevelableAttributeField final : public LevelableAttributeField<float> {
    REFLECTED(FloatLevelableAttributeField);

public:
    using LevelableAttributeField::LevelableAttributeField;

protected:
    float AggregateValue(float current, float increment, int levelDiff) const override;
};

}  // namespace Entities
