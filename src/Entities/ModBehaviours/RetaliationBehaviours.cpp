/*
 * Lets the player's side answer an enemy attack in three ways: a chance to take a share of the
 * attacker's remaining health, a counterattack after a dodge, and a projectile turned around by
 * the shield. Each template creates its instance in GenerateInstance, and the instance's
 * ProcessAttack looks at one attack at a time, returning early unless its conditions hold. The
 * dodge flag divides them: the counterattack needs a dodged attack, the other two need one that
 * was not dodged.
 */
#include "Entities/ModBehaviours/RetaliationBehaviours.h"

#include "Engine/Core/HashOf.h"
#include "Engine/Format/Format.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"

namespace Entities {

REFLECT(EnemyDamageReflectBehaviour, AAttackProcessorTemplate) {
    FIELD(_ReflectChance);
    FIELD(_ReflectChanceLocalizationValueID);
    FIELD(_ReflectChanceFormatter);
    FIELD(_HealthPercentageDamage);
    FIELD(_DamageLocalizationID);
    FIELD(_HealthPercentageDamageFormatter);
}

REFLECT(KillDodgedEnemyBehaviourTemplate, AAttackProcessorTemplate) {}
REFLECT(ShieldReflectAttackBehaviourTemplate, AAttackProcessorTemplate) {}

// The level is ignored, so the text shows the same numbers at each level. A value whose name is
// empty is left out, and one without a formatter is written as a plain number.
void EnemyDamageReflectBehaviour::PopulateParams(LocalizedString& text, int) const {
    const auto set = [&](const std::string& name, float value, const Ref<NumberFormatterDefinition>& formatter) {
        if (!name.empty()) text.Set(name, formatter ? formatter->FormatValue(value) : Format("{0}", value));
    };
    set(_ReflectChanceLocalizationValueID, _ReflectChance, _ReflectChanceFormatter);
    set(_DamageLocalizationID, _HealthPercentageDamage, _HealthPercentageDamageFormatter);
}

bool EnemyDamageReflectBehaviour::Equals(const IModBehaviourTemplate& other) const {
    using Self = EnemyDamageReflectBehaviour;
    return SameAs(other, &Self::_ReflectChance, &Self::_ReflectChanceLocalizationValueID,
                  &Self::_ReflectChanceFormatter, &Self::_HealthPercentageDamage, &Self::_DamageLocalizationID,
                  &Self::_HealthPercentageDamageFormatter);
}

Ref<IModBehaviourInstance> EnemyDamageReflectBehaviour::GenerateInstance(IModBehaviourDefinition& definition) {
    // Damage goes before chance, the reverse of the field order. Both are floats, so swapping them
    // would still compile.
    return New<EnemyDamageReflectBehaviourInstance>(definition, _HealthPercentageDamage, _ReflectChance);
}

void EnemyDamageReflectBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    // These checks come before the roll, so an attack that cannot be answered uses up no random
    // number.
    if (attack.IsDodge || !attack.Target->AsPlayer() || !attack.Attacker || !attack.Attacker->IsAlive()) return;
    // With a chance of 0.25, a roll of 0.2 goes on to the damage and a roll of 0.3 stops here.
    if (_reflectChance < Engine::Random::Value()) return;
    // The share is of current health, not maximum: at 0.25, an attacker with 200 left is dealt 50,
    // and one with 40 left is dealt 10.
    attack.Attacker->TakeDamage(attack.Attacker->CurrentHealth() * _healthPercentageDamage);
}

Ref<IModBehaviourInstance> KillDodgedEnemyBehaviourTemplate::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<KillDodgedEnemyBehaviourInstance>(definition);
}

void KillDodgedEnemyBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    PlayerController* player = attack.Target->AsPlayer();
    if (!player || !attack.IsDodge || !attack.Attacker) return;
    AttackInfo counter;
    // The attacker's whole current health becomes the base damage, but it is sent as an attack by
    // the player through the level manager instead of directly through TakeDamage.
    counter.BaseDamage = attack.Attacker->CurrentHealth();
    _levelManager->InitiateAttack(player, *attack.Attacker, counter);
}

Ref<IModBehaviourInstance> ShieldReflectAttackBehaviourTemplate::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<ShieldReflectAttackBehaviourInstance>(definition);
}

void ShieldReflectAttackBehaviourInstance::ProcessAttack(AttackProcessingData& attack) {
    const PlayerController* player = attack.Target->AsPlayer();
    AProjectile* projectile = attack.Source ? attack.Source->AsProjectile() : nullptr;
    // A shield of exactly 0 does not reflect, and neither does an attack whose source is missing
    // or is no projectile.
    if (attack.IsDodge || !player || player->Shield() <= 0 || !attack.Attacker || !projectile) return;

    const Vector3 from = projectile->Owner().Position();
    // The time to reach a point on the attacker where it is now, used below to lead the aim: 30
    // units at speed 15 give 2 seconds.
    const float flightTime =
        Distance(from, attack.Attacker->GetRandomTargetPosition(from)) / projectile->ProjectileSpeed;
    // The projectile itself is reused for the way back, so it has to outlive this hit.
    projectile->ShouldDestroy = false;
    projectile->Owner().LookAt(attack.Attacker->GetRandomTargetPositionInTime(from, flightTime));
    // Without the player's own target mask it would keep colliding with what the enemy's shot was
    // meant for.
    projectile->CollisionMask = player->TargetCollisionMask();
}

// Covers the same six fields as Equals. A field hashed here but not compared there would let equal
// templates have different hashes.
size_t EnemyDamageReflectBehaviour::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), _ReflectChance, _ReflectChanceLocalizationValueID,
                  _ReflectChanceFormatter.Get(), _HealthPercentageDamage, _DamageLocalizationID,
                  _HealthPercentageDamageFormatter.Get());
}

}  // namespace Entities
