#pragma once

#include "Entities/Level/Units/Effects/AEffectData.h"
#include "Entities/ModBehaviours/AAttackProcessorBehaviour.h"

// Rules that make attacks hurt more. Their percentages are fractions: 0.25 is a quarter.
// A description has the bonus as {VALUE}, and a step of health as {STEP}.

namespace Entities {
class IDamageable;

/// A projectile deals more for each enemy that it has hit before.
class ConsecutiveTargetDamageIncreaseBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(ConsecutiveTargetDamageIncreaseBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;

    float _ConsecutiveProjHitDmgBonusPct = 0;
};

class ConsecutiveTargetDamageIncreaseBehaviourInstance final : public AFilteredAttackProcessorBehaviourInstance {
public:
    ConsecutiveTargetDamageIncreaseBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                                     float conProjHitDmgBonus);
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    float _conProjHitDmgBonus;  ///< For each enemy hit before.
};

/// The player's attacks get a second critical roll, likelier for each step of health that the target has lost.
class CritChanceFromMissingHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(CritChanceFromMissingHealthBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;

    float _CritChance = 0;
    float _MissingHealthPct = 0;  ///< One step.
};

/// A rule that grows with each step of health that a unit has lost.
class AMissingHealthBehaviourInstance : public AFilteredAttackProcessorBehaviourInstance {
public:
    AMissingHealthBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                    float missingHealthPct)
        : AFilteredAttackProcessorBehaviourInstance(definition, std::move(redadFilter)),
          _missingHealthPct(missingHealthPct) {}

protected:
    /// How many whole steps the unit has lost.
    float MissingHealthSteps(IDamageable& unit) const;

private:
    float _missingHealthPct;  ///< One step.
};

class CritChanceFromMissingHealthBehaviourInstance final : public AMissingHealthBehaviourInstance {
public:
    CritChanceFromMissingHealthBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                                 float critChance, float missingHealthPct)
        : AMissingHealthBehaviourInstance(definition, std::move(redadFilter), missingHealthPct),
          _critChance(critChance) {}
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    float _critChance;
};

/// An attacker, of either side, deals more for each step of health that it has lost.
class DamageFromMissingHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DamageFromMissingHealthBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;

    float _BonusDamageFraction = 0;
    float _MissingHealthPct = 0;  ///< One step.
};

/// The attacker's health counts here, not the target's.
class DamageFromMissingHealthBehaviourInstance final : public AMissingHealthBehaviourInstance {
public:
    DamageFromMissingHealthBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                             float bonusDamageFraction, float missingHealthPct)
        : AMissingHealthBehaviourInstance(definition, std::move(redadFilter), missingHealthPct),
          _bonusDamageFraction(bonusDamageFraction) {}
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    float _bonusDamageFraction;
};

/// A target that has the effect takes more.
class DamageBonusFromEffectBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DamageBonusFromEffectBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;

    Ref<AEffectTypeDefinition<>> _Effect;
    float _PctDamageBonus = 0;  ///< A factor: 1.5 is half as much again.
};

class DamageBonusFromEffectBehaviourInstance final : public AFilteredAttackProcessorBehaviourInstance {
public:
    DamageBonusFromEffectBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                           Ref<AEffectTypeDefinition<>> effect, float pctDamageBonus);
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    Ref<AEffectTypeDefinition<>> _effect;
    float _pctDamageBonus;
};

/// Adds a share of the target's maximum health.
class DealNPctOfMaxHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DealNPctOfMaxHealthBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;

    float _MaxHpDamage = 0;
};

class DealNPctOfMaxHealthBehaviourInstance final : public AFilteredAttackProcessorBehaviourInstance {
public:
    DealNPctOfMaxHealthBehaviourInstance(IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter,
                                         float maxHpDamage);
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    float _maxHpDamage;
};

/// Any hit kills a target that has the effect.
class KillAffectedEnemiesBehaviourTemplate final : public AAttackProcessorTemplate {
    REFLECTED(KillAffectedEnemiesBehaviourTemplate);
    Ref<IModBehaviourInstance> GenerateInstance(IModBehaviourDefinition& definition) override;
    size_t GetHashCode() const override;
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override { return Equals(other); }
    bool Equals(const IModBehaviourTemplate& other) const override;

    Ref<AEffectTypeDefinition<>> _Effect;
};

class KillAffectedEnemiesBehaviourInstance final : public AAttackProcessorBehaviourInstance {
public:
    KillAffectedEnemiesBehaviourInstance(IModBehaviourDefinition& definition, Ref<AEffectTypeDefinition<>> effect);
    void ProcessAttack(AttackProcessingData& attack) override;

private:
    Ref<AEffectTypeDefinition<>> _effect;
};

}  // namespace Entities
