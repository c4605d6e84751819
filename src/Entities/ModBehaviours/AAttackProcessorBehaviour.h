#pragma once

#include "Entities/ModBehaviours/IModBehaviour.h"

namespace Entities {

class ARedadFilter;
class LevelManager;
struct AttackProcessingData;

/// A running rule that sees every attack after its rolls and before its damage is dealt.
class AAttackProcessorBehaviourInstance : public AModBehaviourInstance {
public:
    using AModBehaviourInstance::AModBehaviourInstance;

    /// Joins the level's attack processors, at priority 0.
    void Initialize() override;
    /// Leaves them, when the level is still there.
    void Terminate() override;
    virtual void ProcessAttack(AttackProcessingData& attack) = 0;

protected:
    Weak<LevelManager> _levelManager;
};

/// One that acts only on the attacks of the towers that its filter accepts; without a filter, on every attack.
class AFilteredAttackProcessorBehaviourInstance : public AAttackProcessorBehaviourInstance {
public:
    AFilteredAttackProcessorBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter);

protected:
    /// Whether the attack comes from a tower that the filter accepts.
    bool PassesRedadGate(const AttackProcessingData& attack) const;

private:
    Ref<ARedadFilter> _redadFilter;
};

/// An authored rule for attacks. By default it takes the place of any other of its class, and equals it.
class AAttackProcessorTemplate : public IModBehaviourTemplate {
    REFLECTED(AAttackProcessorTemplate);

public:
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override { return typeid(*this) == typeid(other); }
    bool Equals(const IModBehaviourTemplate& other) const override { return typeid(*this) == typeid(other); }

protected:
    /// Whether `other` is of the same class and has those members equal.
    template <class Self, class... Members>
    bool SameAs(const IModBehaviourTemplate& other, Members Self::*... members) const {
        const auto* typed = Cast<Self>(&other);
        return typed && ((static_cast<const Self*>(this)->*members == typed->*members) && ...);
    }
};

/// A rule that content may narrow to the attacks of some towers.
class AFilteredAttackProcessorTemplate : public AAttackProcessorTemplate {
    REFLECTED(AFilteredAttackProcessorTemplate);

public:
    bool Equals(const IModBehaviourTemplate& other) const final;

protected:
    virtual bool HasSameParameters(const IModBehaviourTemplate& other) const = 0;
    const Ref<ARedadFilter>& RedadFilter() const { return _RedadFilter; }
    /// The filter's part of the template's hash; 0 without one.
    size_t RedadFilterHash() const;

private:
    Ref<ARedadFilter> _RedadFilter;
};

}  // namespace Entities
