/*
 * Deals area damage around a hit, either at once or after a delay. A hit enters through ModifyHit,
 * which picks the centre and copies the attack with the blast's own damage; DealExplosion then
 * attacks the units in range, and PlayExplosion shows the effect. Splashes spare the unit that was
 * hit directly, while delayed explosions run as a task and spare nobody. The copy helpers call one
 * another up the class chain, so a new stat has to be added to the helper of its class to reach
 * the sets that shots keep.
 */
#include "Entities/Level/HitModifiers/AreaHitModifiers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Projectiles/HitParticles.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Pooling/LevelPools.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ARadiusHitModifier, AHitModifier) {
    FIELD(_SplashRadius).Json("splashRadius");
    FIELD(_SplashRadiusMultiplier).Json("splashRadiusMultiplier");
}
REFLECT(AExplosionHitModifier, ARadiusHitModifier) {
    FIELD(_ExplosionTemplate);
}
REFLECT(ASplashHitModifier, AExplosionHitModifier) {
    FIELD(_DamageValue).Json("damageValue");
}
REFLECT(SplashDamageHitModifier, ASplashHitModifier) {}
REFLECT(NthAttackExplodeHitModifier, ASplashHitModifier) {
    // The number is stored under the key "force", so the data has to use that name and not the
    // member's.
    FIELD(_ProjectileNumber).Json("force");
}
REFLECT(DelayedExplosionHitModifier, AExplosionHitModifier) {
    FIELD(_MaxDelayedExplosions).Json("maxDelayedExplosions");
    FIELD(_DelaySeconds).Json("delaySeconds");
    FIELD(_DamageMultiplier).Json("damageMultiplier");
    FIELD(_ExplosionWarningTemplate);
}

// Only the base values change here, so modifiers already on the radius stats stay. An attribute
// that matches neither leaves both as they were.
void ARadiusHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    RouteAttribute(attribute, value, GlobalAttributes::SplashRadius(), _SplashRadius);
    RouteAttribute(attribute, value, GlobalAttributes::SplashRadiusMultiplier(), _SplashRadiusMultiplier);
}

void ARadiusHitModifier::CopyRadiusFrom(const ARadiusHitModifier& original) {
    _SplashRadius.CopyValues(original._SplashRadius);
    _SplashRadiusMultiplier.CopyValues(original._SplashRadiusMultiplier);
}

Vector3 AExplosionHitModifier::CenterOf(const IDamageable& target, const AttackInfo& attack) {
    const AProjectile* projectile = attack.Projectile();
    // The projectile's own position is preferred, so the blast sits where the shot is and not at
    // the middle of the unit it struck.
    return projectile ? projectile->Position() : target.Position();
}

void AExplosionHitModifier::Explode(Vector3 center, const AttackInfo& blast, const IDamageable* spared) const {
    DealExplosion(center, blast, spared);
    PlayExplosion(center);
}

void AExplosionHitModifier::DealExplosion(Vector3 center, const AttackInfo& blast, const IDamageable* spared) const {
    LevelManager& level = *AGame::Service<LevelManager>();
    for (IDamageable* unit : CombatUtility::GetTargetsInRange(center, Radius(), blast.CollisionMask)) {
        // A null spared matches no unit, so everyone in range is attacked.
        if (unit != spared) level.InitiateAttack(nullptr, *unit, blast, center);
    }
}

void AExplosionHitModifier::PlayExplosion(Vector3 center) const {
    // The effect is optional; without a template the damage is still dealt.
    if (_ExplosionTemplate) HitParticles::Spawn(*_ExplosionTemplate, center);
}

void AExplosionHitModifier::CopyExplosionFrom(const AExplosionHitModifier& original) {
    CopyRadiusFrom(original);
    _ExplosionTemplate = original._ExplosionTemplate;
}

// Splashes.

void ASplashHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    // The damage value replaces the hit's damage for the blast. The target is spared because the
    // hit itself still damages it.
    Explode(CenterOf(target, attack), attack.CopyWithDamageOverridden(_DamageValue), &target);
}

// Unlike a delayed explosion's, a splash's stats are replaced.
void ASplashHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    // Calls the root class and passes over the radius class, whose routing would keep existing
    // modifiers. With a base of 2 and a modifier adding 1, a new value of 4 gives 4 here, where
    // routing would give 5.
    AHitModifier::ApplyAttribute(attribute, value);
    ReplaceAttribute(attribute, value, GlobalAttributes::SplashRadius(), SplashRadius());
    ReplaceAttribute(attribute, value, GlobalAttributes::SplashRadiusMultiplier(), SplashRadiusMultiplier());
    ReplaceAttribute(attribute, value, GlobalAttributes::SplashDamageValue(), _DamageValue);
}

std::vector<AModifiableVariable<>*> ASplashHitModifier::GetAllModifiableVariables() {
    return {&SplashRadius(), &SplashRadiusMultiplier(), &_DamageValue};
}

void ASplashHitModifier::CopySplashFrom(const ASplashHitModifier& original) {
    CopyExplosionFrom(original);
    _DamageValue.CopyValues(original._DamageValue);
}

Ref<AHitModifier> SplashDamageHitModifier::GetCopy() const {
    const auto copy = New<SplashDamageHitModifier>();
    copy->CopySplashFrom(*this);
    return copy;
}

void NthAttackExplodeHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    // With a number of 3, attack indices 3 and 6 explode, and so does 0. A number of zero switches
    // the explosions off and keeps fmod from dividing by it.
    const bool isNth =
        _ProjectileNumber != 0 && std::fmod(static_cast<float>(attack.AttackIndex()), _ProjectileNumber) == 0;
    // Without a radius nothing runs, which also keeps the explosion effect from playing.
    if (isNth && Radius() > 0) ASplashHitModifier::ModifyHit(target, attack);
}

Ref<AHitModifier> NthAttackExplodeHitModifier::GetCopy() const {
    const auto copy = New<NthAttackExplodeHitModifier>();
    copy->CopySplashFrom(*this);
    // CopySplashFrom covers only what all splashes share, so the number is copied here.
    copy->_ProjectileNumber = _ProjectileNumber;
    return copy;
}

// Delayed explosions.

void DelayedExplosionHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    // The blast scales with the hit: a base damage of 10 and a multiplier of 0.5 give 5. The task
    // is not awaited, so the hit does not wait for the explosions.
    RunExplosions(CenterOf(target, attack), attack.CopyWithDamageOverridden(attack.BaseDamage * _DamageMultiplier));
}

// Takes the centre and the attack by value, because the task goes on after ModifyHit has returned
// and references to its arguments would dangle. The centre therefore stays where the hit happened,
// even if the target moves on.
Task<> DelayedExplosionHitModifier::RunExplosions(Vector3 center, AttackInfo blast) {
    const Weak<LevelPools> pools = LevelPools::Current();
    const Weak<LevelManager> level = AGame::Service<LevelManager>();
    // Remembers the run of the hit, so that after a wait a different current run, or none, is
    // recognised as the end of this one.
    const Ref<RunInstance> run = level->CurrentRunInstance();
    const auto isOver = [&] { return !pools || level->CurrentRunInstance() != run; };

    // Explosions follow one another, each after its own wait: three with a delay of 0.5 seconds
    // come at about 0.5, 1 and 1.5 seconds.
    for (int done = 0; done < _MaxDelayedExplosions && !isOver(); ++done) {
        Weak<SceneObject> warning;
        if (_ExplosionWarningTemplate)
            warning = &pools->GetInstance(*_ExplosionWarningTemplate, center, IDENTITY_ROTATION);
        // When the level's scene goes, its pools take the warning back.
        co_await Delay(_DelaySeconds, pools->DestroyToken());
        // The warning stays up until the blast has been dealt.
        const bool explodes = !isOver();
        // Passing null means that the unit hit at the start is damaged too if it is still in
        // range.
        if (explodes) DealExplosion(center, blast, nullptr);
        // Checked again after the wait, since the warning or the pools may have gone in the
        // meantime.
        if (warning && pools) pools->ReturnInstance(*warning);
        // Uses the answer from before the damage, so a blast that itself ends the run is still
        // shown.
        if (explodes) PlayExplosion(center);
    }
}

Ref<AHitModifier> DelayedExplosionHitModifier::GetCopy() const {
    const auto copy = New<DelayedExplosionHitModifier>();
    copy->CopyExplosionFrom(*this);
    // The count is a stat and needs CopyValues to carry its modifiers; the members below are plain
    // values.
    copy->_MaxDelayedExplosions.CopyValues(_MaxDelayedExplosions);
    copy->_DelaySeconds = _DelaySeconds;
    copy->_DamageMultiplier = _DamageMultiplier;
    copy->_ExplosionWarningTemplate = _ExplosionWarningTemplate;
    return copy;
}

void DelayedExplosionHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    // The inherited routing sets the radius bases and keeps their modifiers, and the explosion
    // count is treated the same way.
    AExplosionHitModifier::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::MaxDelayedExplosionCount(), _MaxDelayedExplosions);
}

std::vector<AModifiableVariable<>*> DelayedExplosionHitModifier::GetAllModifiableVariables() {
    // The delay and the damage multiplier are not stats, so they are missing from this list.
    return {&SplashRadius(), &SplashRadiusMultiplier(), &_MaxDelayedExplosions};
}

bool NthAttackExplodeHitModifier::HasEqualSettings(const AHitModifier& other) const {
    // Equals has already matched the types, which the unchecked cast depends on. Radius and damage
    // are not compared: two modifiers with the number 3 and different radii have equal settings.
    return _ProjectileNumber == static_cast<const NthAttackExplodeHitModifier&>(other)._ProjectileNumber;
}

size_t NthAttackExplodeHitModifier::GetSettingsHashCode() const {
    return HashOf(_ProjectileNumber);
}

bool DelayedExplosionHitModifier::HasEqualSettings(const AHitModifier& other) const {
    const auto& delayed = static_cast<const DelayedExplosionHitModifier&>(other);
    // The radius and the explosion count are left out, so modifiers that differ only in those
    // stats have equal settings.
    return _DelaySeconds == delayed._DelaySeconds && _DamageMultiplier == delayed._DamageMultiplier &&
           ExplosionTemplate() == delayed.ExplosionTemplate() &&
           _ExplosionWarningTemplate == delayed._ExplosionWarningTemplate;
}

size_t DelayedExplosionHitModifier::GetSettingsHashCode() const {
    // Hashes the same four values that HasEqualSettings compares; a value added here but not there
    // would give equal modifiers different codes.
    return HashOf(_DelaySeconds, _DamageMultiplier, ExplosionTemplate(), _ExplosionWarningTemplate);
}

}  // namespace Entities
