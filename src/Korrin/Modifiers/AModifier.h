#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Engine/Reflection/Type.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

// A kind of modifier names its owner interface and picks the stat; everything else is done here.
//
//     class DamageModifier final : public AFloatModifier<IDamageVariableOwner> {
//         REFLECTED(DamageModifier);
//         FloatModifiableVariable& GetVariable(IDamageVariableOwner& owner) const override { return owner.Damage(); }
//     };

namespace Engine {
class LocalizedString;
}

namespace Korrin::inline Modifiers {

template <class T = void, class TVariable = void, class TVariableOwner = void, class TSelf = void>
class AModifier;
template <class TVariableOwner = void, class TSelf = void>
class AFloatModifier;
template <class TVariableOwner = void, class TSelf = void>
class AIntModifier;
template <class TVariableOwner = void, class TSelf = void>
class ABoolModifier;

/// What every modifier does, whatever its value and its stat. AModifier<T> is one whose value is a T, and
/// AModifier<T, TVariable, TVariableOwner, TSelf> one that changes a TVariable of the receivers that are a
/// TVariableOwner.
template <>
class AModifier<void> : public virtual IModifier<> {
    REFLECTED(AModifier);

public:
    const std::string& ID() const override { return _id; }
    const Ref<AModifierApplyConstraint>& Constraint() const override { return _Constraint; }
    Weak<IModifierProvider> Provider() const override { return _provider.value_or(IModifierProvider::Undefined()); }

    bool HasApplicableConstraint() const override { return !_Constraint || _Constraint->CanConstraint(*this); }
    void Initialize(std::string id, Ref<AModifierApplyConstraint> constraint,
                    Weak<IModifierProvider> provider) override;
    using IModifier<>::GetCopy;
    Ref<IModifier<>> GetCopy() const override { return GetCopyExplicit(); }
    /// A new modifier of this one's own kind with its id, constraint (the same object), provider and authored values.
    virtual Ref<AModifier> GetCopyExplicit() const;

    virtual void PopulateLocalizeParams(LocalizedString& text) const {}

private:
    Ref<AModifierApplyConstraint> _Constraint;

    std::string _id;
    std::optional<Weak<IModifierProvider>> _provider;
};

/// A modifier with a value of its kind: its typed copy and set-up sit beside the untyped ones.
template <class T>
class AModifier<T> : public AModifier<>, public virtual IModifier<T> {
    REFLECTED_TEMPLATE(AModifier, AModifier<>) { FIELD(_Value); }

    T Value() const override { return _Value; }
    void SetValue(T value) override { _Value = value; }

    using AModifier<>::GetCopy;
    using AModifier<>::Initialize;
    Ref<IModifier<>> GetCopy(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                             Weak<IModifierProvider> provider) const override {
        const Ref<IModifier<>> copy = AModifier<>::GetCopy(std::move(id), std::move(constraint), provider);
        Cast<IModifier<T>>(copy.Get())->SetValue(value);
        return copy;
    }
    void Initialize(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                    Weak<IModifierProvider> provider) override {
        AModifier<>::Initialize(std::move(id), std::move(constraint), provider);
        SetValue(value);
    }

private:
    T _Value{};
};

/// A float modifier of any stat: its value is scaled as its type says.
template <>
class AFloatModifier<> : public AModifier<float>, public IFloatModifier {
    REFLECTED(AFloatModifier);

public:
    using AModifier<float>::GetCopy;
    using AModifier<float>::Initialize;
    using AModifier<float>::Value;
    using AModifier<float>::SetValue;
    ValueScalingType GetType() const override { return _Type; }
    void SetType(ValueScalingType type) override { _Type = type; }
    std::string GetStringValue() const override;
    std::string GetStringValue(const ABaseNumberFormatterDefinition& formatter) const override;

private:
    ValueScalingType _Type = ValueScalingType::Flat;
};

/// An int modifier of any stat.
template <>
class AIntModifier<> : public AModifier<int>, public IIntModifier {
    REFLECTED(AIntModifier);

public:
    using AModifier<int>::GetCopy;
    using AModifier<int>::Initialize;
    using AModifier<int>::Value;
    using AModifier<int>::SetValue;
    std::string GetStringValue() const override { return std::to_string(Value()); }
    std::string GetStringValue(const ABaseNumberFormatterDefinition& formatter) const override;
};

/// A bool modifier of any stat.
template <>
class ABoolModifier<> : public AModifier<bool> {
    REFLECTED(ABoolModifier);

public:
    std::string GetStringValue() const override { return Value() ? "True" : "False"; }
};

}  // namespace Korrin::inline Modifiers

namespace Korrin::Detail {
template <class T>
struct ModifierOfValue;
template <>
struct ModifierOfValue<float> {
    using Type = AFloatModifier<>;
};
template <>
struct ModifierOfValue<int> {
    using Type = AIntModifier<>;
};
template <>
struct ModifierOfValue<bool> {
    using Type = ABoolModifier<>;
};
}  // namespace Korrin::Detail

namespace Korrin::inline Modifiers {

/// Ties a modifier to the stat that receivers of one interface have. TSelf names the concrete kind; copies are made
/// through its description, so it may be left out.
template <class T, class TVariable, class TVariableOwner, class TSelf>
class AModifier : public Detail::ModifierOfValue<T>::Type {
public:
    const Type& VariableOwnerType() const override { return TypeOf<TVariableOwner>(); }

    bool CanConstraintOwner(IModifierReceiver& receiver) const override {
        return TryConstraintOwner(receiver) != nullptr;
    }
    void TryApplyTo(IModifierReceiver& receiver) const override {
        if (TVariableOwner* owner = TryConstraintOwner(receiver)) ApplyTo(*owner);
    }
    void TryRemoveFrom(IModifierReceiver& receiver) const override {
        if (TVariableOwner* owner = TryConstraintOwner(receiver)) RemoveFrom(*owner);
    }
    /// The receiver as the owner of the stat, when it has the stat and the constraint lets the modifier change it.
    TVariableOwner* TryConstraintOwner(IModifierReceiver& receiver) const {
        auto* owner = Cast<TVariableOwner>(&receiver);
        const Ref<AModifierApplyConstraint>& constraint = this->Constraint();
        return owner && (!constraint || constraint->CanApplyTo(receiver)) ? owner : nullptr;
    }

    /// The stat of the owner that this modifier changes.
    virtual TVariable& GetVariable(TVariableOwner& owner) const = 0;
    /// Writes its record into that stat.
    virtual void ApplyTo(TVariableOwner& owner) const = 0;
    /// Takes every record of its id out of that stat, whoever wrote it.
    virtual void RemoveFrom(TVariableOwner& owner) const = 0;
};

template <class TVariableOwner, class TSelf>
class AFloatModifier : public AModifier<float, FloatModifiableVariable, TVariableOwner, TSelf> {
public:
    void ApplyTo(TVariableOwner& owner) const override {
        this->GetVariable(owner).SetModifier(this->ID(), this->Value(), this->GetType(), this->Provider());
    }
    void RemoveFrom(TVariableOwner& owner) const override { this->GetVariable(owner).RemoveModifier(this->ID()); }
};
template <class TVariableOwner, class TSelf>
class AIntModifier : public AModifier<int, IntModifiableVariable, TVariableOwner, TSelf> {
public:
    void ApplyTo(TVariableOwner& owner) const override {
        this->GetVariable(owner).SetModifier(this->ID(), this->Value(), this->Provider());
    }
    void RemoveFrom(TVariableOwner& owner) const override { this->GetVariable(owner).RemoveModifier(this->ID()); }
};
template <class TVariableOwner, class TSelf>
class ABoolModifier : public AModifier<bool, BoolModifiableVariable, TVariableOwner, TSelf> {
public:
    void ApplyTo(TVariableOwner& owner) const override {
        this->GetVariable(owner).SetModifier(this->ID(), this->Value(), this->Provider());
    }
    void RemoveFrom(TVariableOwner& owner) const override { this->GetVariable(owner).RemoveModifier(this->ID()); }
};

}  // namespace Korrin::inline Modifiers
