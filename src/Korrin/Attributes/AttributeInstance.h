#pragma once

#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin::inline Attributes {
class AttributeDefinition;
}  // namespace Korrin::inline Attributes

namespace Korrin {

/// One owner's value of one attribute. An owner that wants modifiers to reach it registers it as a receiver.
template <class T = void>
class IAttributeInstance;

template <>
class IAttributeInstance<void> : public IModifierReceiverFilter {
public:
    const Ref<AttributeDefinition>& Attribute() const { return _attribute; }
    /// With the modifiers.
    virtual AttributeValue ObjectValue() const = 0;
    /// An int is rounded to nearest.
    virtual void MultiplyBaseValue(float multiplier) = 0;
    /// Leaves the modifier manager and goes back to the base value.
    void Dispose();

protected:
    IAttributeInstance(Ref<AttributeDefinition> attribute, std::vector<std::string> filters);

private:
    Ref<AttributeDefinition> _attribute;
};

/// The stat kind that holds a T, and the one an attribute instance uses by default.
template <AttributeNumber T>
using TypedModifiableVariable = std::conditional_t<std::same_as<T, int>, AModifiableVariable<int, ModifierRecord<int>>,
                                                   AModifiableVariable<float, FloatModifierRecord>>;
template <AttributeNumber T>
using ModifiableVariableOf = std::conditional_t<std::same_as<T, int>, IntModifiableVariable, FloatModifiableVariable>;

/// The same, read as a T.
template <class T>
class IAttributeInstance : public IAttributeInstance<> {
    static_assert(AttributeNumber<T>);

public:
    virtual T BaseValue() const = 0;
    virtual TypedModifiableVariable<T>& ModifiableVariable() = 0;
    /// With the modifiers.
    virtual T Value() const = 0;

protected:
    using IAttributeInstance<>::IAttributeInstance;
};

/// An instance whose value is a T, held by a stat of kind TVar.
template <AttributeNumber T, class TVar = ModifiableVariableOf<T>>
class AttributeInstance final : public IAttributeInstance<T> {
    static_assert(std::is_base_of_v<TypedModifiableVariable<T>, TVar>, "TVar must hold a T");

public:
    using Variable = TVar;

    AttributeInstance(Ref<AttributeDefinition> attribute, T baseValue, std::vector<std::string> filters)
        : IAttributeInstance<T>(std::move(attribute), std::move(filters)), _modifiableVariable(baseValue) {}

    T BaseValue() const override { return _modifiableVariable.BaseValue(); }
    T Value() const override { return _modifiableVariable.CurrentValue(); }
    Variable& ModifiableVariable() override { return _modifiableVariable; }

    AttributeValue ObjectValue() const override { return Value(); }
    void MultiplyBaseValue(float multiplier) override {
        _modifiableVariable.SetBaseValue(Operator::Multiply(BaseValue(), multiplier));
    }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_modifiableVariable}; }

private:
    Variable _modifiableVariable;
};

}  // namespace Korrin
