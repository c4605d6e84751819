#pragma once

#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/ModBehaviours/IModBehaviour.h"

namespace Entities {

/// A rule that puts effects on units. When it stops, those that it has applied run their course.
class AApplyEffectsBehaviour : public IModBehaviourTemplate {
    REFLECTED(AApplyEffectsBehaviour);

public:
    const std::vector<EffectWithData>& Effects() const { return _Effects; }
    void PopulateParams(LocalizedString& text, int level) const override;
    /// With one of its class that has a type of effect in common.
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override;
    bool Equals(const IModBehaviourTemplate& other) const override;
    /// Effect data compare by value, so only the effects' types go into the code.
    size_t GetHashCode() const override;

private:
    std::vector<EffectWithData> _Effects;
};

/// Puts effects on the base when it starts.
class ApplyEffectToPlayerBehaviour final : public AApplyEffectsBehaviour {
    REFLECTED(ApplyEffectToPlayerBehaviour);

public:
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
};

/// Puts effects on every enemy that is on the field or comes onto it.
class ApplyEffectToSpawnedUnit final : public AApplyEffectsBehaviour {
    REFLECTED(ApplyEffectToSpawnedUnit);

public:
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
};

}  // namespace Entities
