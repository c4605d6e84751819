#pragma once

#include "Entities/ModBehaviours/AAttackProcessorBehaviour.h"

// Rules that make attacks hurt more. Their percentages are fractions: 0.25 is a quarter.
// A description has the bonus as {VALUE}, and a step of health as {STEP}.

namespace Entities {

class AEffectTypeDefinition;

/// A projectile deals more for each enemy that it has hit before.
class ConsecutiveTargetDamageIncreaseBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(ConsecutiveTargetDamageIncreaseBehaviourTemplate);
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;
    void ProcessAccepted(AttackProcessingData& attack) const override;

    float _ConsecutiveProjHitDmgBonusPct = 0;
};

/// The player's attacks get a second critical roll, likelier for each step of health that the target has lost.
class CritChanceFromMissingHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(CritChanceFromMissingHealthBehaviourTemplate);
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;
    void ProcessAccepted(AttackProcessingData& attack) const override;

    float _CritChance = 0;
    float _MissingHealthPct = 0;  ///< One step.
};

/// An attacker, of either side, deals more for each step of health that it has lost.
class DamageFromMissingHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DamageFromMissingHealthBehaviourTemplate);
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;
    void ProcessAccepted(AttackProcessingData& attack) const override;

    float _BonusDamageFraction = 0;
    float _MissingHealthPct = 0;  ///< One step.
};

/// A target that has the effect takes more.
class DamageBonusFromEffectBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DamageBonusFromEffectBehaviourTemplate);
    void PopulateParams(LocalizedString& text, int level) const override;
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;
    void ProcessAccepted(AttackProcessingData& attack) const override;

    Ref<AEffectTypeDefinition> _Effect;
    float _PctDamageBonus = 0;  ///< A factor: 1.5 is half as much again.
};

/// Adds a share of the target's maximum health.
class DealNPctOfMaxHealthBehaviourTemplate final : public AFilteredAttackProcessorTemplate {
    REFLECTED(DealNPctOfMaxHealthBehaviourTemplate);
    void PopulateParams(LocalizedString& text, int level) const override;
    bool HasSameParameters(const IModBehaviourTemplate& other) const override;
    void ProcessAccepted(AttackProcessingData& attack) const override;

    float _MaxHpDamage = 0;
};

/// Any hit kills a target that has the effect.
class KillAffectedEnemiesBehaviourTemplate final : public AAttackProcessorTemplate {
    REFLECTED(KillAffectedEnemiesBehaviourTemplate);
    bool IsConflictingWith(const IModBehaviourTemplate& other) const override { return Equals(other); }
    bool Equals(const IModBehaviourTemplate& other) const override;
    void ProcessAttack(AttackProcessingData& attack) const override;

    Ref<AEffectTypeDefinition> _Effect;
};

}  // namespace Entities
