#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/ValueScaling/ValueScalingType.h"

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin::inline Modifiers::inline Variables {
template <class T = void, class TModifierRecord = void>
class AModifiableVariable;
}  // namespace Korrin::inline Modifiers::inline Variables

namespace Korrin::inline Modifiers {

class AModifierApplyConstraint;
class IModifierProvider;
class IModifierReceiver;

template <class T = void>
class IModifier;

/// Writes one record into one stat of the receivers that have that stat and that its constraint accepts.
/// IModifier<> is any modifier, IModifier<T> one whose value is a T.
template <>
class IModifier<void> : public virtual Object {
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
    /// GetCopy(), set up with these; a missing provider becomes the undefined one.
    virtual Ref<IModifier> GetCopy(std::string id, Ref<AModifierApplyConstraint> constraint,
                                   Weak<IModifierProvider> provider) const;

    virtual std::string GetStringValue() const = 0;

    /// Modifiers of one class, alike in id or in constraint.
    struct ModifierTypeComparer {
        bool Equals(const IModifier& a, const IModifier& b) const;
        /// By class alone: two equal modifiers may differ in id or in constraint.
        size_t GetHashCode(const IModifier& modifier) const;
    };
    static const ModifierTypeComparer TypeComparer;
};

inline const IModifier<>::ModifierTypeComparer IModifier<>::TypeComparer{};

/// A modifier whose value is a T.
template <class T>
class IModifier : public virtual IModifier<> {
public:
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;

    using IModifier<>::GetCopy;
    using IModifier<>::Initialize;
    /// A copy with its own id, value and provider; without a constraint it keeps the one it has.
    virtual Ref<IModifier<>> GetCopy(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                                     Weak<IModifierProvider> provider) const = 0;
    /// Sets it up as the untyped form does, then gives it the value.
    virtual void Initialize(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                            Weak<IModifierProvider> provider) = 0;
};

class INumericModifier : public virtual IModifier<> {
public:
    using IModifier<>::GetStringValue;
    virtual std::string GetStringValue(const ABaseNumberFormatterDefinition& formatter) const = 0;
};

class IFloatModifier : public virtual IModifier<float>, public INumericModifier {
public:
    using INumericModifier::GetStringValue;

    virtual ValueScalingType GetType() const = 0;
    virtual void SetType(ValueScalingType type) = 0;
};

class IIntModifier : public virtual IModifier<int>, public INumericModifier {
public:
    using INumericModifier::GetStringValue;
};

/// A modifier with a name of its own beside its id.
class IIdentifiableModifier : public virtual Object {
public:
    virtual const std::string& UniqueID() const = 0;
};

using ModifierList = std::vector<Ref<IModifier<>>>;

}  // namespace Korrin::inline Modifiers
