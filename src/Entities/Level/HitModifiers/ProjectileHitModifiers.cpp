/*
 * Lets a projectile outlive its hit or multiply: it pierces on, requests split projectiles, or
 * turns towards another unit. The counts of pierces, splits and redirects used so far sit on the
 * projectile and the limits on the modifier, so one modifier can serve many projectiles at once.
 * Piercing and redirecting keep the projectile by clearing `ShouldDestroy`. Neither sets it, so
 * one success is enough; splitting leaves it alone.
 */
#include "Entities/Level/HitModifiers/ProjectileHitModifiers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"
#include "Entities/Level/Units/IUnit.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(PierceHitModifier, AHitModifier) {
    FIELD(_MaxPierces).Json("maxPierces");
}
REFLECT(SplitHitModifier, AHitModifier) {
    FIELD(_MaxSplitActivations).Json("maxSplitActivations");
    FIELD(_SplitSpawnProjectileCount).Json("maxConcurrentProjectiles");
    FIELD(_SplitDamageKeptPct).Json("splitDamageKeptPct");
    FIELD(_ConcurrentProjectileArcAngles).Json("concurrentProjectileArcAngles").Replace();
}
REFLECT(RedirectHitModifier, AHitModifier) {
    FIELD(_RedirectCount).Json("redirectCount");
    FIELD(_RedirectRange).Json("redirectRange");
    FIELD(_CanRehit).Json("canRehit");
}

// Piercing.

void PierceHitModifier::ModifyHit(IDamageable&, const AttackInfo& attack) {
    AProjectile* projectile = attack.Projectile();
    if (!projectile) {
        return Debug::LogError("Trying to modify hit with pierce modifier, but source is not a projectile!");
    }
    ++projectile->PiercingCount;
    // The count includes this hit. With a limit of 2, hits 1 and 2 pierce and the third leaves
    // `ShouldDestroy` as it was; a limit of 0 never pierces, and a negative one has no limit.
    if (_MaxPierces >= 0 && _MaxPierces < projectile->PiercingCount) return;
    projectile->ShouldDestroy = false;
    projectile->SpawnHitParticle();
}

// The used-up pierces are not part of the modifier, so there is no count to reset in a copy.
Ref<AHitModifier> PierceHitModifier::GetCopy() const {
    const auto copy = New<PierceHitModifier>();
    copy->_MaxPierces.CopyValues(_MaxPierces);
    return copy;
}

void PierceHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ReplaceAttribute(attribute, value, GlobalAttributes::PierceCount(), _MaxPierces);
}

// Splitting.

void SplitHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    AProjectile* projectile = attack.Projectile();
    // The limit is tested before counting: with a maximum of 1, the first hit splits at a count of
    // 0 and the next one stops at 1.
    if (!projectile || projectile->SplitCount >= _MaxSplitActivations) return;
    ++projectile->SplitCount;

    // By repeated multiplication, which every platform rounds alike.
    float damageKept = 1;
    // The kept share is a factor, not a number out of 100, and compounds with the count just
    // raised: at 0.5, the first split keeps 0.5 and the second 0.25.
    for (int generation = 0; generation < projectile->SplitCount; ++generation) damageKept *= _SplitDamageKeptPct;
    const float arcAngle = Aiming::FanSetting(_ConcurrentProjectileArcAngles, _SplitSpawnProjectileCount);
    const Quaternion straight = projectile->Owner().Rotation();
    // Each new projectile gets its own place in the fan by its index, around the rotation the old
    // one has now. The unit that was hit is handed over with a time `SAME_TARGET_IGNORE_DUR` from
    // now.
    for (int index = 0; index < _SplitSpawnProjectileCount; ++index) {
        projectile->RequestNewProjectile(&target, Time::GameTime() + SAME_TARGET_IGNORE_DUR,
                                         Aiming::FanRotation(straight, arcAngle, index, target.Position()), damageKept);
    }
}

Ref<AHitModifier> SplitHitModifier::GetCopy() const {
    const auto copy = New<SplitHitModifier>();
    copy->_MaxSplitActivations.CopyValues(_MaxSplitActivations);
    copy->_SplitSpawnProjectileCount.CopyValues(_SplitSpawnProjectileCount);
    copy->_SplitDamageKeptPct.CopyValues(_SplitDamageKeptPct);
    copy->_ConcurrentProjectileArcAngles = _ConcurrentProjectileArcAngles;
    return copy;
}

void SplitHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ReplaceAttribute(attribute, value, GlobalAttributes::SplitActivationCount(), _MaxSplitActivations);
    ReplaceAttribute(attribute, value, GlobalAttributes::SplitSpawnProjectileCount(), _SplitSpawnProjectileCount);
    ReplaceAttribute(attribute, value, GlobalAttributes::SplitDamageKept(), _SplitDamageKeptPct);
}

std::vector<AModifiableVariable<>*> SplitHitModifier::GetAllModifiableVariables() {
    return {&_SplitSpawnProjectileCount, &_MaxSplitActivations, &_SplitDamageKeptPct};
}

// Redirecting.

void RedirectHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    AProjectile* projectile = attack.Projectile();
    if (!projectile) {
        return Debug::LogError("Trying to modify hit with redirect modifier, but source is not a projectile!");
    }
    // Counted before the search, so a hit that finds nobody to turn to still uses up a redirect.
    // With a limit of 1, the first hit goes on at a count of 1 and the second stops at 2.
    if (++projectile->RedirectCount > _RedirectCount) return;

    std::vector<IDamageable*> candidates =
        CombatUtility::GetTargetsInRange(target.Position(), _RedirectRange, projectile->CollisionMask);
    // The search is centred on the unit that was hit, so that unit has to be taken out or the
    // projectile could turn back to it. This holds even with `_CanRehit`, which readmits only
    // units hit earlier.
    std::erase_if(candidates, [&](IDamageable* unit) {
        return unit == &target ||
               (!_CanRehit && std::ranges::count(projectile->HitEnemies(), Weak<IDamageable>(unit)) > 0);
    });
    // Must precede the lines below: without a candidate there is nothing to pick, and the
    // projectile's fate stays as it was.
    if (candidates.empty()) return;

    projectile->ShouldDestroy = false;
    IDamageable& next = *RandomHelper::RandomItem(candidates);
    SceneObject& flier = projectile->Owner();
    // Aims from where the projectile is now, with its speed passed in, and changes only its
    // rotation.
    flier.LookAt(Aiming::GetPositionOnTarget(next, flier.Position(), projectile->ProjectileSpeed));
}

Ref<AHitModifier> RedirectHitModifier::GetCopy() const {
    const auto copy = New<RedirectHitModifier>();
    copy->_RedirectCount = _RedirectCount;
    copy->_RedirectRange = _RedirectRange;
    copy->_CanRehit = _CanRehit;
    return copy;
}

// Only the count answers to an attribute; range and rehitting stay as configured.
void RedirectHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    RouteAttribute(attribute, value, GlobalAttributes::RedirectCount(), _RedirectCount);
}

// Leaves out the three values that attributes can change, so splits that differ only in those are
// equal. The cast needs `other` to be a split modifier too.
bool SplitHitModifier::HasEqualSettings(const AHitModifier& other) const {
    return _ConcurrentProjectileArcAngles == static_cast<const SplitHitModifier&>(other)._ConcurrentProjectileArcAngles;
}

size_t SplitHitModifier::GetSettingsHashCode() const {
    size_t hash = 0;
    // Mixes in the angles in order, matching the comparison above; an empty list gives 0.
    for (const float angle : _ConcurrentProjectileArcAngles) hash = hash * 31 + HashOf(angle);
    return hash;
}

bool RedirectHitModifier::HasEqualSettings(const AHitModifier& other) const {
    const auto& redirect = static_cast<const RedirectHitModifier&>(other);
    return _RedirectCount == redirect._RedirectCount && _RedirectRange == redirect._RedirectRange &&
           _CanRehit == redirect._CanRehit;
}

// Covers the same three fields as the comparison; a field added to one belongs in the other too,
// or equal modifiers could hash differently.
size_t RedirectHitModifier::GetSettingsHashCode() const {
    return HashOf(_RedirectCount, _RedirectRange, _CanRehit);
}

}  // namespace Entities
