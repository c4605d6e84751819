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
    /// Whether the attack comes from a tower that `filter` accepts. Without a filter every attack passes.
    static bool PassesRedadGate(const Ref<ARedadFilter>& filter, const AttackProcessingData& attack);

    Weak<LevelManager> _levelManager;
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

private:
    Ref<ARedadFilter> _RedadFilter;
};

}  // namespace Entities
