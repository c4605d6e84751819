#pragma once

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

namespace Korrin {

/// What every modifier does, whatever its value and its stat.
class AModifier : public virtual IModifier {
    REFLECTED(AModifier);

public:
    const std::string& ID() const override { return _id; }
    const Ref<AModifierApplyConstraint>& Constraint() const override { return _Constraint; }
    Weak<IModifierProvider> Provider() const override { return _provider.value_or(IModifierProvider::Undefined()); }

    bool HasApplicableConstraint() const override { return !_Constraint || _Constraint->CanConstraint(*this); }
    void Initialize(std::string id, Ref<AModifierApplyConstraint> constraint,
                    Weak<IModifierProvider> provider) override;
    using IModifier::GetCopy;
    Ref<IModifier> GetCopy() const override { return GetCopyExplicit(); }
    /// A new modifier of this one's own kind with its id, constraint (the same object), provider and authored values.
    virtual Ref<AModifier> GetCopyExplicit() const;

    virtual void PopulateLocalizeParams(LocalizedString& text) const {}

private:
    Ref<AModifierApplyConstraint> _Constraint;

    std::string _id;
    std::optional<Weak<IModifierProvider>> _provider;
};

/// A modifier with a value of its kind: its typed copy and set-up sit beside the untyped ones.
template <class T, class ValueInterface>
class AModifierOf : public AModifier, public ValueInterface {
public:
    using AModifier::GetCopy;
    using AModifier::Initialize;
    Ref<IModifier> GetCopy(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                           Weak<IModifierProvider> provider) const {
        return ValueInterface::GetCopy(std::move(id), value, std::move(constraint), provider);
    }
    void Initialize(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                    Weak<IModifierProvider> provider) {
        ValueInterface::Initialize(std::move(id), value, std::move(constraint), provider);
    }
};

class ABaseFloatModifier : public AModifierOf<float, IFloatModifier> {
    REFLECTED(ABaseFloatModifier);

public:
    float Value() const override { return _Value; }
    void SetValue(float value) override { _Value = value; }
    ValueScalingType GetType() const override { return _Type; }
    void SetType(ValueScalingType type) override { _Type = type; }
    std::string GetStringValue() const override;
    std::string GetStringValue(const ABaseNumberFormatterDefinition& formatter) const override;

private:
    float _Value = 0;
    ValueScalingType _Type = ValueScalingType::Flat;
};

class ABaseIntModifier : public AModifierOf<int, IIntModifier> {
    REFLECTED(ABaseIntModifier);

public:
    int Value() const override { return _Value; }
    void SetValue(int value) override { _Value = value; }
    std::string GetStringValue() const override { return std::to_string(_Value); }
    std::string GetStringValue(const ABaseNumberFormatterDefinition& formatter) const override;

private:
    int _Value = 0;
};

class ABaseBoolModifier : public AModifierOf<bool, IValueModifier<bool>> {
    REFLECTED(ABaseBoolModifier);

public:
    bool Value() const override { return _Value; }
    void SetValue(bool value) override { _Value = value; }
    std::string GetStringValue() const override { return _Value ? "True" : "False"; }

private:
    bool _Value = false;
};

/// Ties a modifier to the stat that receivers of one interface have.
template <class Base, class Variable, class VariableOwner>
class AOwnedModifier : public Base {
public:
    const Type& VariableOwnerType() const override { return TypeOf<VariableOwner>(); }

    bool CanConstraintOwner(IModifierReceiver& receiver) const override {
        return TryConstraintOwner(receiver) != nullptr;
    }
    void TryApplyTo(IModifierReceiver& receiver) const override {
        if (VariableOwner* owner = TryConstraintOwner(receiver)) ApplyTo(*owner);
    }
    void TryRemoveFrom(IModifierReceiver& receiver) const override {
        if (VariableOwner* owner = TryConstraintOwner(receiver)) RemoveFrom(*owner);
    }
    /// The receiver as the owner of the stat, when it has the stat and the constraint lets the modifier change it.
    VariableOwner* TryConstraintOwner(IModifierReceiver& receiver) const {
        auto* owner = Cast<VariableOwner>(&receiver);
        const Ref<AModifierApplyConstraint>& constraint = this->Constraint();
        return owner && (!constraint || constraint->CanApplyTo(receiver)) ? owner : nullptr;
    }

protected:
    virtual Variable& GetVariable(VariableOwner& owner) const = 0;
    virtual void ApplyTo(VariableOwner& owner) const { GetVariable(owner).SetModifier(*this); }
    virtual void RemoveFrom(VariableOwner& owner) const { GetVariable(owner).RemoveModifier(this->ID()); }
};

template <class VariableOwner>
using AFloatModifier = AOwnedModifier<ABaseFloatModifier, FloatModifiableVariable, VariableOwner>;
template <class VariableOwner>
using AIntModifier = AOwnedModifier<ABaseIntModifier, IntModifiableVariable, VariableOwner>;
template <class VariableOwner>
using ABoolModifier = AOwnedModifier<ABaseBoolModifier, BoolModifiableVariable, VariableOwner>;

}  // namespace Korrin
