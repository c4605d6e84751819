#pragma once

#include <typeindex>

#include "Engine/Signals/Signal.h"
#include "Entities/Prelude.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

// A mod behaviour is a rule that does more than change a stat: it bends attacks, or puts effects on units.

namespace Engine {
class LocalizedString;
}

namespace Entities {

/// What owns a behaviour: a skill, a tower, a mutator, a talent. One instance runs for each.
class IModBehaviourDefinition : public virtual IUniqueDefinition {};

/// The running rule.
class IModBehaviourInstance : public virtual IModifierReceiver {
public:
    virtual const Weak<IModBehaviourDefinition>& Definition() const = 0;
    /// Raised when one of its stats changes.
    virtual Signal<>& StateUpdated() = 0;
    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    /// Drops the listeners of StateUpdated, then terminates.
    virtual void Dispose() = 0;
};

/// The authored rule.
class IModBehaviourTemplate : public virtual Object {
public:
    virtual Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) = 0;
    /// Sets the variables of a description.
    virtual void PopulateParams(LocalizedString& text, int level) const {}
    /// Whether `other`, from a later level of a tower, takes this one's place.
    virtual bool IsConflictingWith(const IModBehaviourTemplate& other) const = 0;
    /// Of one class, with equal parameters.
    virtual bool Equals(const IModBehaviourTemplate& other) const = 0;
    bool operator==(const IModBehaviourTemplate& other) const { return Equals(other); }
    /// Agrees with Equals: the class's, with the parameters that it compares combined in.
    virtual size_t GetHashCode() const { return std::hash<std::type_index>()(typeid(*this)); }
};

/// What every running rule does: it raises StateUpdated when one of its stats changes.
class AModBehaviourInstance : public IModBehaviourInstance {
public:
    explicit AModBehaviourInstance(IModBehaviourDefinition& definition) : _definition(&definition) {}

    /// Of one class, for one definition.
    virtual bool Equals(const AModBehaviourInstance& other) const;
    /// The definition's; 0 without one.
    virtual size_t GetHashCode() const;
    const Weak<IModBehaviourDefinition>& Definition() const override { return _definition; }
    Signal<>& StateUpdated() override { return _stateUpdated; }
    void Initialize() override;
    void Terminate() override;
    /// Those that PopulateModifiableVariables gives, in a new list.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;
    void Dispose() override;

protected:
    virtual void OnStateChangedUpdated() { _stateUpdated.Dispatch(); }
    /// Adds the stats that modifiers may change. No rule of the game has any, so none receives modifiers.
    virtual void PopulateModifiableVariables(std::vector<AModifiableVariable<>*>& variables) {}

private:
    Weak<IModBehaviourDefinition> _definition;
    Signal<> _stateUpdated;
};

/// A behaviour that is an asset of its own.
class ModBehaviourDefinition final : public SavedDefinition, public IModBehaviourDefinition {
    REFLECTED(ModBehaviourDefinition);

public:
    Ref<IModBehaviourInstance> GenerateBehaviourInstance() { return _Template->GenerateInstance(*this); }

private:
    Ref<IModBehaviourTemplate> _Template;
};

}  // namespace Entities
