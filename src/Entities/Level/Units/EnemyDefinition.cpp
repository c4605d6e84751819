/*
 * Registers the data that describes an enemy and answers questions about it: how damage scales by
 * type, what value an attribute has, and how strong the unit is. The power estimate sums the DPS
 * of the weapon modules, scales it and the health by the difficulty's modifiers, and weighs both
 * against the default unit. Nothing here changes the definition, so callers get the results
 * without altering shared data.
 */
#include "Entities/Level/Units/EnemyDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/Modules/WeaponBehaviourModule.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Entities {

REFLECT_STRUCT(UnitAffinityRecord) {
    FIELD(_DamageType).Json("Category");
    FIELD(_ModifierType).Json("ModType");
    FIELD(_Value).Json("Value");
}

REFLECT_STRUCT(DamageDefinition) {
    FIELD(_Damage);
    FIELD(_Cooldown).Alias("_FireCooldown").With(Tooltip("Time between shots"));
    FIELD(_DamagePerSecond);
    FIELD(_FireRate).With(Tooltip("Shots per second"));
}

REFLECT(EnemyDefinition, AAnalyticsDefinition) {
    FIELD(_ForceSpawningDisabled).Json("ForceSpawningDisabled");
    FIELD(_Visuals);
    FIELD(_EnemyClass);
    FIELD(_Template);
    FIELD(_Health).Json("Health");
    FIELD(_XpReward).Json("Xp");
    FIELD(_PowerMultiplier).Min(0).Max(3);
    FIELD(_AttributeSet).Json("AttributeSet");
    FIELD(_Affinities);
    // 0 is pushed back in full, 1 not at all.
    FIELD(_UnitKnockbackResistance).Min(0).Max(1);
    FIELD(_EffectImmunities);
    FIELD(_Behaviours);
    FIELD(_StopMovingWhenInRangeToAttack).Json("StopMovingWhenInRangeToAttack");
    FIELD(_DeathEffectParticle);
    FIELD(_SpawnDistanceOffset).Json("SpawnDistanceOffset");
    FIELD(_SpawnPointType).Json("SpawnPointType");
    FIELD(_DropsEliteSkillChoice).Json("DropsEliteSkillChoice");
    FIELD(_SkillChoiceRequiresVideoAd).Json("SkillChoiceForAd");
}

REFLECT(DroneDefinition, EnemyDefinition) {}
REFLECT(EnemyDefinitionsTranslator, ADefinitionsTranslator) {}

namespace {

/// The first modifier of that kind, read as a percentage.
template <class Modifier>
float FactorOf(const ModifierList& modifiers) {
    for (const Ref<IModifier<>>& modifier : modifiers) {
        // Returns at the first match, so further modifiers of the same kind do not add up. A value
        // of 50 gives 1.5, and -20 gives 0.8.
        if (const auto* match = Cast<Modifier>(modifier.Get())) return 1 + match->Value() / 100;
    }
    // With no such modifier the factor is neutral.
    return 1;
}

}  // namespace

// The unit of _Value depends on the modifier type. For 40 damage, a flat 50 gives 90, an additive
// percentage of 50 gives 60, a multiplier of 0.5 gives 20 and an additive fraction of 0.5 gives
// 60.
float UnitAffinityRecord::Scale(float damage) const {
    switch (_ModifierType) {
        case ValueScalingType::Flat: return _Value + damage;
        case ValueScalingType::AdditivePercentage: return (_Value / 100 + 1) * damage;
        case ValueScalingType::Multiplier: return _Value * damage;
        case ValueScalingType::AdditiveFraction: return (_Value + 1) * damage;
    }
    return damage;
}

// Types are matched by address and the first matching record wins, so a second record for the same
// type has no effect. Damage without a type, or with one that is not listed, passes through
// unchanged.
float EnemyDefinition::ScaleDamageByAffinity(float damage, const DamageTypeDefinition* damageType) const {
    if (!damageType) return damage;
    for (const UnitAffinityRecord& affinity : _Affinities) {
        if (affinity.DamageType().Get() == damageType) return affinity.Scale(damage);
    }
    return damage;
}

bool EnemyDefinition::IsAttributeScalable(const AttributeDefinition* attribute) const {
    return _AttributeSet.IsAttributeScalable(attribute);
}

std::optional<AttributeValue> EnemyDefinition::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                    std::optional<int> level) const {
    // A missing level is read as level 1.
    return FindAttributeValue(_AttributeSet, attribute, level.value_or(1));
}

float EnemyDefinition::GetScaledUnitPower(IModifierProvider& difficultyScaling) const {
    const ModifierList modifiers = difficultyScaling.GetCurrentModifiers();
    return Power(GetWeaponDpsSum() * FactorOf<DamageModifier>(modifiers),
                 _Health * FactorOf<MaxHealthModifier>(modifiers));
}

float EnemyDefinition::GetWeaponDpsSum() const {
    float sum = 0;
    for (const Ref<AUnitBehaviourModule>& module : _Behaviours) {
        const auto* weapon = Cast<WeaponBehaviourModule>(module.Get());
        // Modules that are not weapons, and weapons without a config, add nothing, so an unarmed
        // enemy has a sum of 0 and its power rests on health alone.
        if (weapon && weapon->GetWeaponConfig())
            sum += weapon->GetWeaponConfig()->GetWeaponDps(weapon->Attributes(), 0);
    }
    return sum;
}

float EnemyDefinition::Power(float dps, float health) const {
    // The mean of two ratios to the default unit, times the multiplier: twice the default DPS with
    // the default health gives (2 + 1) * 0.5 = 1.5 at a multiplier of 1.
    return _PowerMultiplier * ((dps / DEFAULT_UNIT_DPS + health / DEFAULT_UNIT_HP) * 0.5f);
}

}  // namespace Entities
