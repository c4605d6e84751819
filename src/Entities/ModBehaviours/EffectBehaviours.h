#pragma once

#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/ModBehaviours/IModBehaviour.h"

namespace Entities {

class EnemyClassDefinition;
class EnemyController;
class EnemySpawnerController;
class IUnit;

/// A rule that puts effects on units. When it stops, those that it has applied run their course.
class AApplyEffectsBehaviour : public IModBehaviourTemplate {
    REFLECTED(AApplyEffectsBehaviour);

public:
    const std::vector<EffectWithData>& Effects() const { return _Effects; }
    /// Each effect's figures, for both kinds: the cards of the skills that put effects on enemies show them too.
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

/// A running rule that puts its template's effects, each with a copy of its data, on units.
class AApplyEffectsInstance : public AModBehaviourInstance {
public:
    AApplyEffectsInstance(IModBehaviourDefinition& definition, AApplyEffectsBehaviour& rule);

protected:
    void ApplyTo(IUnit& unit) const;

private:
    Ref<AApplyEffectsBehaviour> _rule;
};

class ApplyEffectToPlayerBehaviourInstance final : public AApplyEffectsInstance {
public:
    using AApplyEffectsInstance::AApplyEffectsInstance;

    /// Puts the effects on the base.
    void Initialize() override;
};

class ApplyEffectToSpawnedUnitBehaviourInstance final : public AApplyEffectsInstance {
public:
    using AApplyEffectsInstance::AApplyEffectsInstance;

    /// Puts the effects on the enemies of the run, and then on each that comes.
    void Initialize() override;
    /// Stops watching for new enemies; effects already put on them run their course.
    void Terminate() override;

private:
    void OnSpawned(EnemyController& enemy, EnemyClassDefinition*);

    Weak<EnemySpawnerController> _spawner;
};

}  // namespace Entities
