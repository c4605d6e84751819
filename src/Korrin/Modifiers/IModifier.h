#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/ValueScaling/ValueScalingType.h"

namespace Korrin {

class ABaseNumberFormatterDefinition;
class AModifierApplyConstraint;
class IModifierProvider;
class IModifierReceiver;

/// Writes one record into one stat of the receivers that have that stat and that its constraint accepts.
class IModifier : public virtual Object {
public:
    /// A stat holds one record per id, whoever wrote it.
    virtual const std::string& ID() const = 0;
    virtual const Ref<AModifierApplyConstraint>& Constraint() const = 0;
    virtual Weak<IModifierProvider> Provider() const = 0;
    /// The interface of the receivers that have the stat.
    virtual const Type& VariableOwnerType() const = 0;

    virtual bool CanConstraintOwner(IModifierReceiver& receiver) const = 0;
    virtual bool HasApplicableConstraint() const = 0;
    virtual void TryApplyTo(IModifierReceiver& receiver) const = 0;
    virtual void TryRemoveFrom(IModifierReceiver& receiver) const = 0;

    /// Without a constraint, the one it has stays.
    virtual void Initialize(std::string id, Ref<AModifierApplyConstraint> constraint,
                            Weak<IModifierProvider> provider) = 0;
    /// A copy shares the constraint.
    virtual Ref<IModifier> GetCopy() const = 0;
    Ref<IModifier> GetCopy(Weak<IModifierProvider> provider) const;
    Ref<IModifier> GetCopy(std::string id, Ref<AModifierApplyConstraint> constraint,
                           Weak<IModifierProvider> provider) const;

    virtual std::string GetStringValue() const = 0;

    /// Of one class, and alike in id or in constraint.
    static bool TypeComparer(const IModifier& a, const IModifier& b);
};

/// A modifier whose value is a T.
template <class T>
class IValueModifier : public virtual IModifier {
public:
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
};

class INumericModifier : public virtual IModifier {
public:
    virtual std::string GetFormattedValue(const ABaseNumberFormatterDefinition& formatter) const = 0;
};

class IFloatModifier : public IValueModifier<float>, public INumericModifier {
public:
    virtual ValueScalingType GetType() const = 0;
    virtual void SetType(ValueScalingType type) = 0;
};

class IIntModifier : public IValueModifier<int>, public INumericModifier {};

/// A modifier with a name of its own beside its id.
class IIdentifiableModifier : public virtual Object {
public:
    virtual const std::string& UniqueID() const = 0;
};

using ModifierList = std::vector<Ref<IModifier>>;

}  // namespace Korrin
