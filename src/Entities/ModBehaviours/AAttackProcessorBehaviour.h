#pragma once

#include "Entities/ModBehaviours/IModBehaviour.h"

namespace Entities {

class ARedadFilter;
struct AttackProcessingData;

/// A running rule that sees every attack after its rolls and before its damage is dealt.
class AAttackProcessorBehaviourInstance : public AModBehaviourInstance {
public:
    using AModBehaviourInstance::AModBehaviourInstance;

    void Initialize() override;
    void Terminate() override;
    virtual void ProcessAttack(AttackProcessingData& attack) = 0;
};

/// An authored rule for attacks that needs no state of its own, so that its instance only passes them on.
class AAttackProcessorTemplate : public IModBehaviourTemplate {
    REFLECTED(AAttackProcessorTemplate);

public:
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) final;
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override { return typeid(*this) == typeid(other); }
    bool Equals(const IModBehaviourTemplate& other) const override { return typeid(*this) == typeid(other); }

    virtual void ProcessAttack(AttackProcessingData& attack) const = 0;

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
    void ProcessAttack(AttackProcessingData& attack) const final;

protected:
    virtual bool HasSameParameters(const IModBehaviourTemplate& other) const = 0;
    virtual void ProcessAccepted(AttackProcessingData& attack) const = 0;

private:
    Ref<ARedadFilter> _RedadFilter;
};

}  // namespace Entities
