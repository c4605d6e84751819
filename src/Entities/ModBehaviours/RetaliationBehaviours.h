#pragma once

#include "Entities/ModBehaviours/AAttackProcessorBehaviour.h"

// Rules by which the base answers those who attack it.

namespace Korrin::inline Utils::inline NumberFormatting {
class NumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {}

namespace Entities {

/// An enemy that hits the base may lose a share of the health that it has left.
class EnemyDamageReflectBehaviour final : public AAttackProcessorTemplate {
    REFLECTED(EnemyDamageReflectBehaviour);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool Equals(const IModBehaviourTemplate& other) const override;

    float _ReflectChance = 1;
    std::string _ReflectChanceLocalizationValueID;
    Ref<NumberFormatterDefinition> _ReflectChanceFormatter;
    float _HealthPercentageDamage = 1;  ///< 0..1.
    std::string _DamageLocalizationID;
    Ref<NumberFormatterDefinition> _HealthPercentageDamageFormatter;
};

class EnemyDamageReflectBehaviourInstance final : public AAttackProcessorBehaviourInstance {
public:
    EnemyDamageReflectBehaviourInstance(IModBehaviourDefinition& definition, float healthPercentageDamage,
                                        float reflectChance)
        : AAttackProcessorBehaviourInstance(definition),
          _healthPercentageDamage(healthPercentageDamage),
          _reflectChance(reflectChance) {}
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    float _healthPercentageDamage;
    float _reflectChance;
};

/// An enemy whose attack the base dodges is struck for all its health.
class KillDodgedEnemyBehaviourTemplate final : public AAttackProcessorTemplate {
    REFLECTED(KillDodgedEnemyBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
};

class KillDodgedEnemyBehaviourInstance final : public AAttackProcessorBehaviourInstance {
public:
    using AAttackProcessorBehaviourInstance::AAttackProcessorBehaviourInstance;
    void ProcessAttack(AttackProcessingData& attack) override;
};

/// While the base has a shield, a projectile that hits it flies back at whoever shot it.
class ShieldReflectAttackBehaviourTemplate final : public AAttackProcessorTemplate {
    REFLECTED(ShieldReflectAttackBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
};

class ShieldReflectAttackBehaviourInstance final : public AAttackProcessorBehaviourInstance {
public:
    using AAttackProcessorBehaviourInstance::AAttackProcessorBehaviourInstance;
    void ProcessAttack(AttackProcessingData& attack) override;
};

}  // namespace Entities
