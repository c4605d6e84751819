/*
 * Pushes an enemy by a physics impulse when it is hit. A hit passes through the filters for enemy,
 * class and chance, then gets a direction from the mode and a strength from force, multiplier and
 * resistance. Modes without a direction yield a zero vector, so they run the same path and add an
 * impulse of zero.
 */
#include "Entities/Level/HitModifiers/KnockBackHitModifier.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/HitModifiers/TargetModifiers.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(KnockBackHitModifier, AHitModifier) {
    FIELD(_KnockBackChance).Json("knockBackChance");
    FIELD(_KnockBackForceMultiplier).Json("knockBackForceMultiplier");
    FIELD(_Mode).Json("mode");
    FIELD(_KnockableEnemies).Json("knockableEnemies").Replace();
    FIELD(_Force).Json("force");
    FIELD(_TargetModifier).Json("targetModifier");
}

void KnockBackHitModifier::ModifyHit(IDamageable& target, const AttackInfo& attack) {
    EnemyController* enemy = target.AsEnemy();
    // The roll comes last, so units that cannot be pushed use up no random number.
    if (!enemy || !IsKnockable(*enemy) || Engine::Random::Value() > _KnockBackChance) return;
    if (!enemy->HasPhysicsBody()) {
        return Debug::LogError("Trying to modify hit with KnockBack modifier, but target does not have rigidbody!");
    }
    const float resistance = enemy->Definition()->UnitKnockbackResistance();
    // With the default force of 10, a multiplier of 1 and a resistance of 0.25, the impulse is 7.5
    // long; a resistance of 1 cancels it.
    enemy->AddBodyImpulse(DirectionOf(attack) * (_KnockBackForceMultiplier * _Force * (1 - resistance)));
}

// A filled list replaces the default class rather than adding to it, so the default class must
// then be listed to stay knockable.
bool KnockBackHitModifier::IsKnockable(const EnemyController& enemy) const {
    if (_KnockableEnemies.empty()) return enemy.SpawnRank() == EnemyClassDefinition::Default();
    return std::ranges::count(_KnockableEnemies, enemy.SpawnRank()) > 0;
}

Vector3 KnockBackHitModifier::DirectionOf(const AttackInfo& attack) const {
    // An enum can hold a number that names no mode. The check relies on `None` being the first
    // mode and `RightDirection` the last, so a new mode belongs between them.
    if (_Mode < KnockBackMode::None || _Mode > KnockBackMode::RightDirection) {
        throw std::out_of_range("Unknown knock-back mode");
    }
    if (_Mode == KnockBackMode::UpDirection) return Vectors::FORWARD;
    if (_Mode != KnockBackMode::ProjectileDirection) return Vectors::ZERO;

    const AProjectile* projectile = attack.Projectile();
    if (!projectile) {
        Debug::LogError(
            "Trying to modify hit with KnockBack modifier and in ProjectileDirection, but source is not a projectile!");
        return Vectors::ZERO;
    }
    if (!projectile->Body()) {
        // clang-format off
        Debug::LogError("Trying to modify hit with KnockBack modifier and in ProjectileDirection, but source does not have rigidbody!");
        // clang-format on
        return Vectors::ZERO;
    }
    // Normalized, so that a fast projectile pushes no harder than a slow one.
    return Normalized(projectile->Velocity());
}

// Chance and multiplier go through `CopyValues`, the rest by assignment. A new field has to be
// added here, or the copy keeps its default.
Ref<AHitModifier> KnockBackHitModifier::GetCopy() const {
    const auto copy = New<KnockBackHitModifier>();
    copy->_KnockBackChance.CopyValues(_KnockBackChance);
    copy->_KnockBackForceMultiplier.CopyValues(_KnockBackForceMultiplier);
    copy->_Mode = _Mode;
    copy->_KnockableEnemies = _KnockableEnemies;
    copy->_Force = _Force;
    copy->_TargetModifier = _TargetModifier;
    return copy;
}

void KnockBackHitModifier::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ReplaceAttribute(attribute, value, GlobalAttributes::KnockBackChance(), _KnockBackChance);
    ReplaceAttribute(attribute, value, GlobalAttributes::KnockBackForceMultiplier(), _KnockBackForceMultiplier);
}

std::vector<AModifiableVariable<>*> KnockBackHitModifier::GetAllModifiableVariables() {
    return {&_KnockBackChance, &_KnockBackForceMultiplier};
}

bool KnockBackHitModifier::HasEqualSettings(const AHitModifier& other) const {
    const auto& knockBack = static_cast<const KnockBackHitModifier&>(other);
    // Two target modifiers are compared by content. If either is missing, the plain comparison
    // holds only when both are.
    const bool sameTargets = _TargetModifier && knockBack._TargetModifier
                                 ? _TargetModifier->Equals(*knockBack._TargetModifier)
                                 : _TargetModifier == knockBack._TargetModifier;
    return sameTargets && _Mode == knockBack._Mode && _KnockableEnemies == knockBack._KnockableEnemies &&
           _Force == knockBack._Force;
}

// Only the number of classes goes in, not which ones. Equal lists have equal sizes, so equal
// modifiers still hash alike; two different lists of 2 classes may collide, and `HasEqualSettings`
// tells them apart.
size_t KnockBackHitModifier::GetSettingsHashCode() const {
    return HashOf(_TargetModifier ? _TargetModifier->GetHashCode() : 0, _Mode, _KnockableEnemies.size(), _Force);
}

}  // namespace Entities
