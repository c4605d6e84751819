/*
 * Gives each attribute field its value at a level, either one constant or a base value that a
 * ValueScalingDefinition scales. ABaseAttributeField holds the attribute, AAttributeField turns
 * the typed number into an AttributeValue, and the constant and scalable templates supply that
 * number. The Int and Float classes that close each branch are the ones AttributeSet creates from
 * short content. Equality and hashing run down the same chain: each layer asks the base first and
 * then adds its own data.
 */
#pragma once

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/IAttributeField.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"

namespace Korrin::inline Attributes {

/// The part of a field that does not depend on its value's type.
class ABaseAttributeField : public virtual IAttributeField {
    REFLECTED(ABaseAttributeField);

public:
    // Serves every path to the virtual base IAttributeField, so a scalable field, which also
    // reaches it through IScalableAttributeField, needs no second override.
    const Ref<AttributeDefinition>& Definition() const override { return _Definition; }
    void SetDefinition(Ref<AttributeDefinition> definition) { _Definition = std::move(definition); }
    virtual AttributeScaling ScalingType() const = 0;
    virtual AttributeType ValueType() const = 0;

    /// Of one class, for one attribute, and with the same data.
    virtual bool Equals(const ABaseAttributeField& other) const;
    bool operator==(const ABaseAttributeField& other) const { return Equals(other); }
    /// Of what Equals compares: the attribute, the scaling and value types, then each kind's own data.
    virtual size_t GetHashCode() const;

private:
    void CheckValueType(ContentCheck& check) const;

    Ref<AttributeDefinition> _Definition;
};

/// A field of ints or of floats.
template <AttributeNumber T>
class AAttributeField : public ABaseAttributeField {
public:
    AttributeType ValueType() const final { return ATTRIBUTE_TYPE_OF<T>; }
    // The variant holds T itself, so its alternative agrees with ValueType: on the value of an int
    // field std::get<int> works and std::get<float> throws.
    AttributeValue GetValue(int level) const final { return GetTypedValue(level); }
    virtual T GetTypedValue(int level) const = 0;
};

/// The same value at every level.
template <AttributeNumber T>
class ConstantAttributeField : public AAttributeField<T> {
    REFLECTED_TEMPLATE(ConstantAttributeField, ABaseAttributeField) { FIELD(_Value).Json("Value"); }

    ConstantAttributeField() = default;
    ConstantAttributeField(Ref<AttributeDefinition> definition, T value) : _Value(value) {
        // The base class depends on T, so its method is found only through this.
        this->SetDefinition(std::move(definition));
    }

    AttributeScaling ScalingType() const override { return AttributeScaling::Constant; }
    T GetTypedValue(int) const override { return _Value; }
    bool Equals(const ABaseAttributeField& other) const override {
        // The base comparison has to come first: it rejects a field of another class, and only
        // then may the cast read _Value. A static_cast is allowed because ABaseAttributeField is
        // not a virtual base.
        return ABaseAttributeField::Equals(other) && _Value == static_cast<const ConstantAttributeField&>(other)._Value;
    }
    size_t GetHashCode() const override { return HashOf(ABaseAttributeField::GetHashCode(), _Value); }

private:
    T _Value = 0;
};

// ReadField in AttributeSet makes one for an Int attribute whose content is a lone number, such as
// 6.
class IntConstantAttributeField final : public ConstantAttributeField<int> {
    REFLECTED(IntConstantAttributeField);

public:
    using ConstantAttributeField::ConstantAttributeField;
};

class FloatConstantAttributeField final : public ConstantAttributeField<float> {
    REFLECTED(FloatConstantAttributeField);

public:
    using ConstantAttributeField::ConstantAttributeField;
};

/// A base value and how it grows. Without a definition it stays as it is.
template <AttributeNumber T>
struct LevelScaling {
    // In full form the keys are Base and Def; the short form [12, Scalings/TowerDamage] fills the
    // same two members through the constructor.
    REFLECTED_STRUCT_TEMPLATE(LevelScaling) {
        FIELD(_BaseValue).Json("Base");
        FIELD(_ScalingDefinition).Json("Def");
    }

    LevelScaling() = default;
    LevelScaling(T baseValue, Ref<ValueScalingDefinition> scalingDefinition)
        : _BaseValue(baseValue), _ScalingDefinition(std::move(scalingDefinition)) {}

    T BaseValue() const { return _BaseValue; }
    const Ref<ValueScalingDefinition>& ScalingDefinition() const { return _ScalingDefinition; }
    bool operator==(const LevelScaling&) const = default;

private:
    T _BaseValue = 0;
    Ref<ValueScalingDefinition> _ScalingDefinition;
};

/// A base value that a ValueScalingDefinition scales to the level.
template <AttributeNumber T>
class AScalableAttributeField : public AAttributeField<T>, public IScalableAttributeField<T> {
    REFLECTED_TEMPLATE(AScalableAttributeField, ABaseAttributeField) { FIELD(_Scaling).Json("LevelScaling"); }

    using Formatter = IScalableAttributeField<>::Formatter;
    using LevelScaling = Korrin::LevelScaling<T>;

    AScalableAttributeField() = default;
    AScalableAttributeField(Ref<AttributeDefinition> definition, LevelScaling scaling);

    AttributeScaling ScalingType() const override { return AttributeScaling::Scalable; }
    // One override answers two bases, AAttributeField<T> and IScalableAttributeField<T>, so
    // GetValue gives the same number as a call through the scalable interface.
    T GetTypedValue(int level) const override;
    T GetLevelIncrementValue(int level) const override;
    const Formatter* DefaultFormatter() const override;
    std::string GetFormatedValue(int level, const Formatter* formatter = nullptr) const override;
    std::string GetFormatedIncrementValue(int level, const Formatter* formatter = nullptr) const override;
    bool Equals(const ABaseAttributeField& other) const override;
    size_t GetHashCode() const override {
        // The scaling definition counts by its pointer and not by its contents, so two definitions
        // that scale alike are still told apart.
        return HashOf(ABaseAttributeField::GetHashCode(), _Scaling.BaseValue(), _Scaling.ScalingDefinition().Get());
    }

private:
    std::string Formated(T value, const Formatter* formatter) const;

    LevelScaling _Scaling;
};

class IntScalableAttributeField final : public AScalableAttributeField<int> {
    REFLECTED(IntScalableAttributeField);

public:
    using AScalableAttributeField::AScalableAttributeField;
};

// Made from a pair such as [12, Scalings/TowerDamage] when the attribute's type is Float; for Int
// the same pair makes an IntScalableAttributeField.
class FloatScalableAttributeField final : public AScalableAttributeField<float> {
    REFLECTED(FloatScalableAttributeField);

public:
    using AScalableAttributeField::AScalableAttributeField;
};

namespace ConstantAttributeFieldExtensions {
/// A constant 0 of the attribute's type.
Ref<IAttributeField> GetConstantTypeOfAttributeField(AttributeDefinition& definition);
}  // namespace ConstantAttributeFieldExtensions

}  // namespace Korrin::inline Attributes
