/*
 * Gives status effects to units on a hit, in two ways. One rolls a chance for the unit that was
 * hit, or for each unit within the radius, and applies its single effect or its list. The other
 * notes hits in a list that lives on the enemy and applies its effect once enough hits from one
 * redad stand there. Both end in `ApplyEntry`, which hands the effects controller a fresh copy of
 * the entry's data, and both settle conflicts through one helper, so either kind can conflict with
 * the other.
 */
#include "Entities/Level/HitModifiers/EffectHitModifiers.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(ApplyEffectHitModifier, ARadiusHitModifier) {
    FIELD(_EffectWithData).Json("Effect");
    FIELD(_MultipleEffectsWithData).Json("Effects").Replace();
    FIELD(_ApplyMultipleEffects).Json("applyMultipleEffects");
    FIELD(_UseSplashRadius).Json("useSplashRadius");
    FIELD(_ChanceToApply).Json("chanceToApply");
}
REFLECT(ApplyEffectOnMultiHIt, AHitModifier) {
    FIELD(_EffectWithData).Json("Effect").Required();
    FIELD(_HitDuration);
    FIELD(_HitCount);
}

namespace {

/// Logs an error when there is none.
EffectsController* EffectsOf(const IDamageable& unit) {
    EffectsController* effects = unit.GetEffectsController();
    if (!effects) Debug::LogError("Missing effects controller");
    return effects;
}

// The data is copied first because an `IHitModifierEffectDefinition` may rework it for this
// modifier and attack; handing over the entry's own data would let one hit alter the next. An
// entry without an effect or data is passed over, and the rest of a list still applies.
void ApplyEntry(const EffectWithData& entry, const AHitModifier& modifier, EffectsController& effects,
                const AttackInfo& attack) {
    if (!entry.Effect() || !entry.Data()) return;
    Ref<AEffectData> data = entry.Data()->GetCopy();
    if (const auto* fitting = Cast<IHitModifierEffectDefinition>(entry.Effect().Get())) {
        data = fitting->ProcessEffectData(std::move(data), modifier, attack);
    }
    effects.ApplyEffect(*entry.Effect(), data);
}

/// The single effect of either kind of effect giver, which may be null; nothing for another kind.
std::optional<const AEffectTypeDefinition<>*> SingleEffectOf(const AHitModifier& modifier) {
    if (const auto* single = dynamic_cast<const ApplyEffectHitModifier*>(&modifier)) return single->Effect().Get();
    if (const auto* multiHit = dynamic_cast<const ApplyEffectOnMultiHIt*>(&modifier)) return multiHit->Effect().Get();
    return std::nullopt;
}

// Compares the definitions by address. Any other kind of modifier yields nullopt and so never
// matches, while two givers whose single effect is null do match. The lists are not consulted.
bool GiveTheSameEffect(const AHitModifier& modifier, const AHitModifier& other) {
    const auto theirs = SingleEffectOf(other);
    return theirs && *theirs == SingleEffectOf(modifier);
}

}  // namespace

void ApplyEffectHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    // Checked even for a splash: when the unit that was hit has no controller, nobody around it
    // gets an effect either.
    if (!EffectsOf(target)) return;
    // A radius of 0, say from a multiplier of 0, falls back to the unit that was hit alone.
    if (!_UseSplashRadius || Radius() <= 0) return TryApplyTo(target, attack);
    for (IDamageable* unit : CombatUtility::GetTargetsInRange(target.Position(), Radius(), attack.CollisionMask)) {
        TryApplyTo(*unit, attack);
    }
}

void ApplyEffectHitModifier::TryApplyTo(IDamageable& unit, const AttackInfo& attack) const {
    const EnemyController* enemy = unit.AsEnemy();
    if (enemy && Effect() && std::ranges::count(enemy->Definition()->EffectImmunities(), Effect()) > 0) return;
    // One roll decides for all entries together: at a chance of 0.25, a roll of 0.2 applies the
    // whole list and 0.25 applies none of it. Because of the >=, a chance of 0 fails even on a
    // roll of 0.
    if (Engine::Random::Value() >= _ChanceToApply) return;
    EffectsController* effects = EffectsOf(unit);
    if (!effects) return;
    for (const EffectWithData& entry : Effects()) ApplyEntry(entry, *this, *effects, attack);
}

// A view into this modifier's own fields, so it must not outlive the modifier or a change to the
// list. The single entry is returned even when its effect is null, and callers have to allow for
// that.
std::span<const EffectWithData> ApplyEffectHitModifier::Effects() const {
    return _ApplyMultipleEffects ? std::span(_MultipleEffectsWithData) : std::span(&_EffectWithData, 1);
}

// `New` starts from the defaults, so a field that is not carried over here falls back to its
// default in the copy.
Ref<AHitModifier> ApplyEffectHitModifier::GetCopy() const {
    const auto copy = New<ApplyEffectHitModifier>();
    copy->CopyRadiusFrom(*this);
    copy->_ChanceToApply.CopyValues(_ChanceToApply);
    copy->_EffectWithData = _EffectWithData;
    copy->_MultipleEffectsWithData = _MultipleEffectsWithData;
    copy->_ApplyMultipleEffects = _ApplyMultipleEffects;
    copy->_UseSplashRadius = _UseSplashRadius;
    return copy;
}

bool ApplyEffectHitModifier::IsConflictingWith(const AHitModifier& other) const {
    return GiveTheSameEffect(*this, other);
}

void ApplyEffectHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ARadiusHitModifier::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::ApplyEffectChance(), _ChanceToApply);
    // Only the entries in force are told; with the list switched on, the single effect's data does
    // not hear the attribute.
    for (const EffectWithData& entry : Effects()) {
        if (entry.Data()) entry.Data()->ApplyAttribute(attribute, value);
    }
}

std::vector<AModifiableVariable<>*> ApplyEffectHitModifier::GetAllModifiableVariables() {
    return {&_ChanceToApply, &SplashRadius(), &SplashRadiusMultiplier()};
}

void ApplyEffectOnMultiHIt::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    EnemyController* enemy = target.AsEnemy();
    if (!enemy) return;
    const auto now = static_cast<float>(Time::GameTime());
    const Weak<RedadController> redad = attack.Source ? attack.Source->ParentRedad() : nullptr;
    std::vector<HitValueRecord>& records = enemy->HitValueRecords;
    // Expired records go before the count. With the defaults of 0.1 seconds and 2 hits, a hit at
    // 1.00 counts until 1.10: a second one at 1.05 triggers the effect, one at 1.20 starts again
    // at 1.
    std::erase_if(records, [now](const HitValueRecord& record) { return record.ExpireTime < now; });
    records.push_back({now + _HitDuration, redad});

    EffectsController* effects = EffectsOf(*enemy);
    // The current hit is already in the list and counts itself. Too few hits leave the records
    // standing for the next one.
    if (!effects || std::ranges::count(records, redad, &HitValueRecord::AttackRedad) < _HitCount) return;
    ApplyEntry(_EffectWithData, *this, *effects, attack);
    // Empties the enemy's whole list, records of other redads included, so the next effect needs
    // `_HitCount` new hits.
    records.clear();
}

Ref<AHitModifier> ApplyEffectOnMultiHIt::GetCopy() const {
    const auto copy = New<ApplyEffectOnMultiHIt>();
    copy->_EffectWithData = _EffectWithData;
    copy->_HitDuration = _HitDuration;
    copy->_HitCount = _HitCount;
    return copy;
}

bool ApplyEffectOnMultiHIt::IsConflictingWith(const AHitModifier& other) const {
    return GiveTheSameEffect(*this, other);
}

void ApplyEffectOnMultiHIt::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    if (_EffectWithData.Data()) _EffectWithData.Data()->ApplyAttribute(attribute, value);
}

// The cast relies on the caller having checked that both are of the same kind. Chance and radius
// are left out, so givers that differ only in those are equal.
bool ApplyEffectHitModifier::HasEqualSettings(const AHitModifier& other) const {
    const auto& giver = static_cast<const ApplyEffectHitModifier&>(other);
    if (_ApplyMultipleEffects != giver._ApplyMultipleEffects || _UseSplashRadius != giver._UseSplashRadius)
        return false;
    return _ApplyMultipleEffects ? _MultipleEffectsWithData == giver._MultipleEffectsWithData
                                 : _EffectWithData == giver._EffectWithData;
}

size_t ApplyEffectHitModifier::GetSettingsHashCode() const {
    size_t hash = HashOf(_ApplyMultipleEffects, _UseSplashRadius);
    // Reads the same entries that `HasEqualSettings` compares, as equal modifiers must hash alike.
    // The factor 31 makes the order count, as it does in comparing the lists.
    for (const EffectWithData& effect : Effects()) hash = hash * 31 + effect.GetHashCode();
    return hash;
}

bool ApplyEffectOnMultiHIt::HasEqualSettings(const AHitModifier& other) const {
    const auto& giver = static_cast<const ApplyEffectOnMultiHIt&>(other);
    return _EffectWithData == giver._EffectWithData && _HitDuration == giver._HitDuration &&
           _HitCount == giver._HitCount;
}

size_t ApplyEffectOnMultiHIt::GetSettingsHashCode() const {
    return HashOf(_EffectWithData.GetHashCode(), _HitDuration, _HitCount);
}

}  // namespace Entities
