#include "Entities/Level/Attachments/AttackInfo.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"

namespace Entities {

REFLECT_STRUCT(AttackInfo) {
    // Content that embeds an attack may name its four values as their backing fields were named.
    FIELD(BaseDamage).Json("BD").Alias("_BaseDamage");
    FIELD(DamageVariability).Json("DV").Alias("_DamageVariability");
    FIELD(_DamageType).Json("DT").Alias("_DamageType");
    FIELD(CollisionMask).Json("CM").Alias("_CollisionMask");
}

AttackInfo::AttackInfo(float baseDamage, float damageVariability, IDamageSource* source, LayerMask collisionMask,
                       int attackIndex, Ref<DamageTypeDefinition> damageType)
    : Source(source),
      BaseDamage(baseDamage),
      DamageVariability(damageVariability),
      CollisionMask(collisionMask),
      _attackIndex(attackIndex),
      _DamageType(std::move(damageType)) {}

float AttackInfo::GetVariableDamage() const {
    return BaseDamage * (1 + Engine::Random::Range(-DamageVariability, DamageVariability));
}

AttackInfo AttackInfo::CopyWithSource(IDamageSource* source) const {
    AttackInfo copy = *this;
    copy.Source = source;
    return copy;
}

AttackInfo AttackInfo::CopyWithDamageOverridden(float damage) const {
    AttackInfo copy = *this;
    copy.BaseDamage = damage;
    return copy;
}

}  // namespace Entities
