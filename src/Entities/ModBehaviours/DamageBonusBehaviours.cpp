#include "Entities/ModBehaviours/DamageBonusBehaviours.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ConsecutiveTargetDamageIncreaseBehaviourTemplate, AFilteredAttackProcessorTemplate) {
    FIELD(_ConsecutiveProjHitDmgBonusPct);
}

REFLECT(CritChanceFromMissingHealthBehaviourTemplate, AFilteredAttackProcessorTemplate) {
    FIELD(_CritChance);
    FIELD(_MissingHealthPct);
}

REFLECT(DamageFromMissingHealthBehaviourTemplate, AFilteredAttackProcessorTemplate) {
    FIELD(_BonusDamageFraction);
    FIELD(_MissingHealthPct);
}

REFLECT(DamageBonusFromEffectBehaviourTemplate, AFilteredAttackProcessorTemplate) {
    FIELD(_Effect).Required();
    FIELD(_PctDamageBonus);
}

REFLECT(DealNPctOfMaxHealthBehaviourTemplate, AFilteredAttackProcessorTemplate) {
    FIELD(_MaxHpDamage);
}

REFLECT(KillAffectedEnemiesBehaviourTemplate, AAttackProcessorTemplate) {
    FIELD(_Effect).Required();
}

namespace {

/// How many whole steps of that share of its health the unit has lost.
float MissingHealthSteps(IDamageable& unit, float step) {
    // So that losing exactly one step counts as one, however the division rounds.
    constexpr float SLACK = 1e-4f;
    const float maxHealth = unit.MaxHealth();
    if (step <= 0 || maxHealth <= 0) return 0;
    return std::max(std::floor((1 - unit.CurrentHealth() / maxHealth) / step + SLACK), 0.0f);
}

void SetPercent(LocalizedString& text, std::string_view name, float fraction) {
    text.Set(name, Format("{0:0.#}%", fraction * 100));
}

bool HasEffect(const IDamageable& unit, const Ref<AEffectTypeDefinition>& effect) {
    const EffectsController* effects = unit.GetEffectsController();
    return effects && effects->IsEffectActive(effect.Get());
}

}  // namespace

void ConsecutiveTargetDamageIncreaseBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _ConsecutiveProjHitDmgBonusPct);
}

bool ConsecutiveTargetDamageIncreaseBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_ConsecutiveProjHitDmgBonusPct);
}

void ConsecutiveTargetDamageIncreaseBehaviourTemplate::ProcessAccepted(AttackProcessingData& attack) const {
    const AProjectile* projectile = attack.Source ? attack.Source->AsProjectile() : nullptr;
    if (!projectile) return;
    attack.Damage *= 1 + _ConsecutiveProjHitDmgBonusPct * static_cast<float>(projectile->HitEnemies().size());
}

void CritChanceFromMissingHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _CritChance);
    SetPercent(text, "STEP", _MissingHealthPct);
}

bool CritChanceFromMissingHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_CritChance, &DescribedType::_MissingHealthPct);
}

void CritChanceFromMissingHealthBehaviourTemplate::ProcessAccepted(AttackProcessingData& attack) const {
    PlayerController* player = attack.Attacker ? attack.Attacker->AsPlayer() : nullptr;
    if (!player) return;
    float chance = MissingHealthSteps(*attack.Target, _MissingHealthPct) * _CritChance + player->CriticalChance();
    float multiplier = player->CriticalMultiplier();
    RedadController* redad = attack.Source ? attack.Source->ParentRedad() : nullptr;
    if (auto* weapon = redad ? redad->Weapon() : nullptr) {
        chance += weapon->CriticalChance();
        multiplier *= weapon->CriticalMultiplier();
    }
    if (chance <= Random::Value()) return;
    if (!attack.IsCritical) attack.Damage *= multiplier;
    attack.IsCritical = true;
}

void DamageFromMissingHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _BonusDamageFraction);
    SetPercent(text, "STEP", _MissingHealthPct);
}

bool DamageFromMissingHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_BonusDamageFraction, &DescribedType::_MissingHealthPct);
}

void DamageFromMissingHealthBehaviourTemplate::ProcessAccepted(AttackProcessingData& attack) const {
    if (!attack.Attacker) return;
    attack.Damage *= 1 + MissingHealthSteps(*attack.Attacker, _MissingHealthPct) * _BonusDamageFraction;
}

bool DamageBonusFromEffectBehaviourTemplate::IsConflictingWith(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect);
}

void DamageBonusFromEffectBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _PctDamageBonus - 1);
}

bool DamageBonusFromEffectBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect, &DescribedType::_PctDamageBonus);
}

void DamageBonusFromEffectBehaviourTemplate::ProcessAccepted(AttackProcessingData& attack) const {
    if (HasEffect(*attack.Target, _Effect)) attack.Damage *= _PctDamageBonus;
}

void DealNPctOfMaxHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _MaxHpDamage);
}

bool DealNPctOfMaxHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_MaxHpDamage);
}

void DealNPctOfMaxHealthBehaviourTemplate::ProcessAccepted(AttackProcessingData& attack) const {
    attack.Damage += attack.Target->MaxHealth() * _MaxHpDamage;
}

bool KillAffectedEnemiesBehaviourTemplate::Equals(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect);
}

void KillAffectedEnemiesBehaviourTemplate::ProcessAttack(AttackProcessingData& attack) const {
    if (!attack.IsDodge && HasEffect(*attack.Target, _Effect)) attack.Damage = attack.Target->CurrentHealth();
}

}  // namespace Entities
