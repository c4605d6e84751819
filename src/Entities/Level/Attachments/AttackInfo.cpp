#include "Entities/Level/Attachments/AttackInfo.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"

namespace Entities {

REFLECT_STRUCT(AttackInfo) {
    FIELD(BaseDamage).Json("BD");
    FIELD(DamageVariability).Json("DV");
    FIELD(DamageType).Json("DT");
    FIELD(CollisionMask).Json("CM");
}

float AttackInfo::GetVariableDamage() const {
    return BaseDamage * (1 + Random::Range(-DamageVariability, DamageVariability));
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
