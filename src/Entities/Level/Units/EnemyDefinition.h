#pragma once

#include "Entities/Level/Spawning/SpawnPoints.h"
#include "Entities/Level/Units/Effects/AEffectData.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/CustomUI/DisplaySources.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/ValueScaling/ValueScalingType.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Engine {
class ParticleSystem;
}

namespace Korrin::inline Modifiers {
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Entities {
class AUnitBehaviourModule;
class DamageTypeDefinition;
class EnemyClassDefinition;
class EnemyController;

/// How much more, or less, one type of damage hurts an enemy.
struct UnitAffinityRecord {
    REFLECTED_STRUCT(UnitAffinityRecord);

    UnitAffinityRecord() = default;
    UnitAffinityRecord(Ref<DamageTypeDefinition> damageType, ValueScalingType modifierType, float value)
        : _DamageType(std::move(damageType)), _ModifierType(modifierType), _Value(value) {}

    float Scale(float damage) const;

    const Ref<DamageTypeDefinition>& DamageType() const { return _DamageType; }
    ValueScalingType ModifierType() const { return _ModifierType; }
    float Value() const { return _Value; }

private:
    Ref<DamageTypeDefinition> _DamageType;
    ValueScalingType _ModifierType = ValueScalingType::Flat;
    float _Value = 0;
};

/// A weapon's figures, as a designer notes them.
struct DamageDefinition {
    REFLECTED_STRUCT(DamageDefinition);

    float Damage() const { return _Damage; }
    float Cooldown() const { return _Cooldown; }

private:
    float _Damage = 0;
    float _Cooldown = 0;  ///< Time between shots.
    float _DamagePerSecond = 0;
    float _FireRate = 0;  ///< Shots per second.
};

/// One kind of enemy: its numbers, its template, and the modules that make up its behaviour.
class EnemyDefinition : public AAnalyticsDefinition, public IAttributeSetHolder, public IVisualPresetBundleSource {
    REFLECTED(EnemyDefinition);

public:
    // An enemy with these has a power of 1.
    static constexpr float DEFAULT_UNIT_HP = 80;
    static constexpr float DEFAULT_UNIT_DPS = 5;

    const VisualPresetBundle& Visuals() const { return _Visuals; }
    const VisualPresetBundle* GetVisualPresetBundle() const override { return &_Visuals; }
    const Ref<EnemyClassDefinition>& EnemyClass() const { return _EnemyClass; }
    const Ref<EnemyController>& Template() const { return _Template; }
    const Ref<ParticleSystem>& DeathEffectParticle() const { return _DeathEffectParticle; }
    const std::vector<Ref<AUnitBehaviourModule>>& Behaviours() const { return _Behaviours; }
    bool StopMovingWhenInRangeToAttack() const { return _StopMovingWhenInRangeToAttack; }

    float Health() const { return _Health; }
    const std::vector<UnitAffinityRecord>& Affinities() const { return _Affinities; }
    /// By the first affinity for that type, if there is one.
    float ScaleDamageByAffinity(float damage, const DamageTypeDefinition* damageType) const;
    /// 0: none; 1: it does not budge.
    float UnitKnockbackResistance() const { return _UnitKnockbackResistance; }
    const std::vector<Ref<AEffectTypeDefinition<>>>& EffectImmunities() const { return _EffectImmunities; }

    bool ForceSpawningDisabled() const { return _ForceSpawningDisabled; }
    float SpawnDistanceOffset() const { return _SpawnDistanceOffset; }
    SpawnPointTypeEnum SpawnPointType() const { return _SpawnPointType; }

    const CurrencyAmount& XpReward() const { return _XpReward; }
    bool DropsEliteSkillChoice() const { return _DropsEliteSkillChoice; }
    bool SkillChoiceRequiresVideoAd() const { return _SkillChoiceRequiresVideoAd; }

    /// Those of all its weapons.
    const AttributeFields& Attributes() const { return _AttributeSet.Attributes(); }
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    bool IsAttributeScalable(const AttributeDefinition* attribute) const;
    /// Without a level, at level 1.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;

    // A rating for designers, from its health and from the weapons that are not nested in other modules.
    float PowerMultiplier() const { return _PowerMultiplier; }
    float UnitPower() const { return CalculateShipPower(); }
    float CalculateShipPower() const { return Power(GetWeaponDpsSum(), _Health); }
    float GetScaledUnitPower(IModifierProvider& difficultyScaling) const;
    float GetWeaponDpsSum() const;

private:
    float Power(float dps, float health) const;

    bool _ForceSpawningDisabled = false;
    VisualPresetBundle _Visuals;
    Ref<EnemyClassDefinition> _EnemyClass;
    Ref<EnemyController> _Template;
    float _Health = 0;
    CurrencyAmount _XpReward;
    float _PowerMultiplier = 1;
    Korrin::AttributeSet _AttributeSet;
    std::vector<UnitAffinityRecord> _Affinities;
    float _UnitKnockbackResistance = 0;
    std::vector<Ref<AEffectTypeDefinition<>>> _EffectImmunities;
    std::vector<Ref<AUnitBehaviourModule>> _Behaviours;
    bool _StopMovingWhenInRangeToAttack = true;
    Ref<ParticleSystem> _DeathEffectParticle;
    float _SpawnDistanceOffset = 0;
    SpawnPointTypeEnum _SpawnPointType = SpawnPointTypeEnum::All;
    bool _DropsEliteSkillChoice = false;
    bool _SkillChoiceRequiresVideoAd = false;
};

/// An enemy whose death or escape the run keeps count of.
class DroneDefinition final : public EnemyDefinition {
    REFLECTED(DroneDefinition);
};

/// Makes JSON store an enemy by its id.
class EnemyDefinitionsTranslator final : public ADefinitionsTranslator<EnemyDefinition, EnemyDefinitionsTranslator> {
    REFLECTED(EnemyDefinitionsTranslator);
};

}  // namespace Entities
