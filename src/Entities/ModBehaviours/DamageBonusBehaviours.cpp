/*
 * Rules that change an attack's damage before it is dealt, by the projectile's earlier hits, by
 * missing or maximum health, or by an effect on the target. Each template holds the authored
 * figures, writes them into the description where it has some, and generates an instance that
 * carries them into the level. There ProcessAttack() edits the shared attack data in place, so
 * each rule works on whatever the rules before it have left. The rules that build on the filtered
 * base ask PassesRedadGate() first and leave other towers' attacks alone.
 */
#include "Entities/ModBehaviours/DamageBonusBehaviours.h"

#include "Engine/Core/HashOf.h"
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

// The skills' cards state these rules' figures ("+{VALUE} critical chance for each {STEP}"), so each rule that has a
// figure gives it to the description, as a percentage.
void SetPercent(LocalizedString& text, std::string_view name, float fraction) {
    // The figures are stored as fractions: 0.2 is written as 20% and 0.125 as 12.5%.
    text.Set(name, Format("{0:0.#}%", fraction * 100));
}

// A unit that has no effects controller counts as unaffected.
bool HasEffect(const IDamageable& unit, const Ref<AEffectTypeDefinition<>>& effect) {
    const EffectsController* effects = unit.GetEffectsController();
    return effects && effects->IsEffectActive(effect.Get());
}

}  // namespace

void ConsecutiveTargetDamageIncreaseBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _ConsecutiveProjHitDmgBonusPct);
}

Ref<IModBehaviourInstance> ConsecutiveTargetDamageIncreaseBehaviourTemplate::GenerateInstance(
    IModBehaviourDefinition& definition) {
    return New<ConsecutiveTargetDamageIncreaseBehaviourInstance>(definition, RedadFilter(),
                                                                 _ConsecutiveProjHitDmgBonusPct);
}

// Compares the figure alone; the filter is compared by the base's Equals(), which calls this
// first. The class is checked within SameAs().
bool ConsecutiveTargetDamageIncreaseBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_ConsecutiveProjHitDmgBonusPct);
}

ConsecutiveTargetDamageIncreaseBehaviourInstance::ConsecutiveTargetDamageIncreaseBehaviourInstance(
    IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter, float conProjHitDmgBonus)
    : AFilteredAttackProcessorBehaviourInstance(definition, std::move(redadFilter)),
      _conProjHitDmgBonus(conProjHitDmgBonus) {}

// Attacks that don't come from a projectile keep their damage, as there is no list of hit enemies
// to count.
void ConsecutiveTargetDamageIncreaseBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    if (!PassesRedadGate(attack)) return;
    const AProjectile* projectile = attack.Source ? attack.Source->AsProjectile() : nullptr;
    if (!projectile) return;
    // The bonus grows in a straight line and doesn't compound: at 0.1 with 3 enemies in the list
    // the damage is multiplied by 1.3, and with an empty list by 1.
    attack.Damage *= 1 + _conProjHitDmgBonus * static_cast<float>(projectile->HitEnemies().size());
}

// Counts the whole steps of health that the unit has lost; a step begun but not completed adds
// nothing. With a step of 0.1, a unit at 55 of 100 health has lost 4.5 steps, which counts as 4.
float AMissingHealthBehaviourInstance::MissingHealthSteps(IDamageable& unit) const {
    // So that losing exactly one step counts as one, however the division rounds.
    constexpr float SLACK = 1e-4f;
    const float maxHealth = unit.MaxHealth();
    // Both numbers are divisors below, so a step or a maximum of zero gives no steps.
    if (_missingHealthPct <= 0 || maxHealth <= 0) return 0;
    // At 90 of 100 health with a step of 0.1, the division may land just under 1, and the slack
    // lifts it over before the floor. Health above the maximum would give a negative count, which
    // becomes 0.
    return std::max(std::floor((1 - unit.CurrentHealth() / maxHealth) / _missingHealthPct + SLACK), 0.0f);
}

// A chance of 0.05 and a step of 0.1 read as 5% for each 10%.
void CritChanceFromMissingHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _CritChance);
    SetPercent(text, "STEP", _MissingHealthPct);
}

Ref<IModBehaviourInstance> CritChanceFromMissingHealthBehaviourTemplate::GenerateInstance(
    IModBehaviourDefinition& definition) {
    return New<CritChanceFromMissingHealthBehaviourInstance>(definition, RedadFilter(), _CritChance, _MissingHealthPct);
}

bool CritChanceFromMissingHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_CritChance, &DescribedType::_MissingHealthPct);
}

// Rolls for a critical hit with a chance that rises as the target loses health. It applies only to
// attacks made by a player. The target is used without a check, so it must be set, whereas the
// attacker and the source may be null.
void CritChanceFromMissingHealthBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    if (!PassesRedadGate(attack)) return;
    PlayerController* player = attack.Attacker ? attack.Attacker->AsPlayer() : nullptr;
    if (!player) return;
    // With no weapon to ask, a chance of 0 and a multiplier of 1 leave the player's own figures
    // unchanged.
    float redadChance = 0;
    float redadMultiplier = 1;
    RedadController* redad = attack.Source ? attack.Source->ParentRedad() : nullptr;
    if (auto* weapon = redad ? redad->Weapon() : nullptr) {
        redadChance = weapon->CriticalChance();
        redadMultiplier = weapon->CriticalMultiplier();
    }
    // The parts add up: 3 steps at 0.05, a weapon at 0.1 and a player at 0.05 make 0.3.
    const float chance = MissingHealthSteps(*attack.Target) * _critChance + (redadChance + player->CriticalChance());
    // A tie counts as a miss, so a chance of 0 fails even on a roll of 0.
    if (chance <= Engine::Random::Value()) return;
    // An attack that is already critical keeps its damage, or the multipliers would count twice.
    // Otherwise both apply: 1.5 from the weapon and 2 from the player turn 10 damage into 30.
    if (!attack.IsCritical) attack.Damage = redadMultiplier * player->CriticalMultiplier() * attack.Damage;
    attack.IsCritical = true;
}

void DamageFromMissingHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _BonusDamageFraction);
    SetPercent(text, "STEP", _MissingHealthPct);
}

Ref<IModBehaviourInstance> DamageFromMissingHealthBehaviourTemplate::GenerateInstance(
    IModBehaviourDefinition& definition) {
    return New<DamageFromMissingHealthBehaviourInstance>(definition, RedadFilter(), _BonusDamageFraction,
                                                         _MissingHealthPct);
}

bool DamageFromMissingHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_BonusDamageFraction, &DescribedType::_MissingHealthPct);
}

// Here the health that counts is the attacker's, not the target's, so an attack without an
// attacker is left as it is.
void DamageFromMissingHealthBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    if (!PassesRedadGate(attack) || !attack.Attacker) return;
    // Two steps at 0.1 multiply the damage by 1.2; at full health the factor is 1.
    attack.Damage *= 1 + MissingHealthSteps(*attack.Attacker) * _bonusDamageFraction;
}

// Narrower than the default, which lets only one rule of a class stand: bonuses for different
// effects can run side by side. The percentage and the filter are not compared, so two bonuses for
// the same effect conflict even when those differ.
bool DamageBonusFromEffectBehaviourTemplate::IsConflictingWith(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect);
}

void DamageBonusFromEffectBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    // This figure is a whole multiplier, not an added share, so 1 is taken off for the text: 1.25
    // reads as 25%.
    SetPercent(text, "VALUE", _PctDamageBonus - 1);
}

Ref<IModBehaviourInstance> DamageBonusFromEffectBehaviourTemplate::GenerateInstance(
    IModBehaviourDefinition& definition) {
    return New<DamageBonusFromEffectBehaviourInstance>(definition, RedadFilter(), _Effect, _PctDamageBonus);
}

bool DamageBonusFromEffectBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect, &DescribedType::_PctDamageBonus);
}

DamageBonusFromEffectBehaviourInstance::DamageBonusFromEffectBehaviourInstance(IModBehaviourDefinition& definition,
                                                                               Ref<ARedadFilter> redadFilter,
                                                                               Ref<AEffectTypeDefinition<>> effect,
                                                                               float pctDamageBonus)
    : AFilteredAttackProcessorBehaviourInstance(definition, std::move(redadFilter)),
      _effect(std::move(effect)),
      _pctDamageBonus(pctDamageBonus) {}

void DamageBonusFromEffectBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    // The gate comes first, so the target's effects are looked up only for attacks that the filter
    // lets through.
    if (PassesRedadGate(attack) && HasEffect(*attack.Target, _effect)) attack.Damage *= _pctDamageBonus;
}

void DealNPctOfMaxHealthBehaviourTemplate::PopulateParams(LocalizedString& text, int) const {
    SetPercent(text, "VALUE", _MaxHpDamage);
}

Ref<IModBehaviourInstance> DealNPctOfMaxHealthBehaviourTemplate::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<DealNPctOfMaxHealthBehaviourInstance>(definition, RedadFilter(), _MaxHpDamage);
}

bool DealNPctOfMaxHealthBehaviourTemplate::HasSameParameters(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_MaxHpDamage);
}

DealNPctOfMaxHealthBehaviourInstance::DealNPctOfMaxHealthBehaviourInstance(IModBehaviourDefinition& definition,
                                                                           Ref<ARedadFilter> redadFilter,
                                                                           float maxHpDamage)
    : AFilteredAttackProcessorBehaviourInstance(definition, std::move(redadFilter)), _maxHpDamage(maxHpDamage) {}

void DealNPctOfMaxHealthBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    // Added and not multiplied, so the place among the other rules matters. With 0.02 of 500
    // health, 100 damage becomes 110, and a later factor of 1.5 makes it 165; with the factor
    // first the result is 160.
    if (PassesRedadGate(attack)) attack.Damage += attack.Target->MaxHealth() * _maxHpDamage;
}

Ref<IModBehaviourInstance> KillAffectedEnemiesBehaviourTemplate::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<KillAffectedEnemiesBehaviourInstance>(definition, _Effect);
}

// This template has no filter, so the class and the effect settle equality between them.
bool KillAffectedEnemiesBehaviourTemplate::Equals(const IModBehaviourTemplate& other) const {
    return SameAs(other, &DescribedType::_Effect);
}

KillAffectedEnemiesBehaviourInstance::KillAffectedEnemiesBehaviourInstance(IModBehaviourDefinition& definition,
                                                                           Ref<AEffectTypeDefinition<>> effect)
    : AAttackProcessorBehaviourInstance(definition), _effect(std::move(effect)) {}

void KillAffectedEnemiesBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    // Sets the damage to exactly the health that is left, whatever it was before: a target at 37
    // health takes 37. A rule that runs later can still change that number. A dodged attack is
    // left alone, so the effect doesn't defeat a dodge.
    if (!attack.IsDodge && HasEffect(*attack.Target, _effect)) attack.Damage = attack.Target->CurrentHealth();
}

// Equal templates must have equal hashes, so only what Equals() compares may go in: the class, the
// figures and the filter. The class keeps rules of different kinds with the same figures apart.
size_t ConsecutiveTargetDamageIncreaseBehaviourTemplate::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _ConsecutiveProjHitDmgBonusPct, RedadFilterHash());
}

size_t CritChanceFromMissingHealthBehaviourTemplate::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _CritChance, _MissingHealthPct, RedadFilterHash());
}

size_t DamageFromMissingHealthBehaviourTemplate::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _BonusDamageFraction, _MissingHealthPct, RedadFilterHash());
}

size_t DamageBonusFromEffectBehaviourTemplate::GetHashCode() const {
    // The effect goes in as its pointer, so what counts is which definition it is, not what the
    // definition contains.
    return HashOf(std::type_index(typeid(*this)), _Effect.Get(), _PctDamageBonus, RedadFilterHash());
}

size_t DealNPctOfMaxHealthBehaviourTemplate::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _MaxHpDamage, RedadFilterHash());
}

size_t KillAffectedEnemiesBehaviourTemplate::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _Effect.Get());
}

}  // namespace Entities
