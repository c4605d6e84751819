/*
 * Picks the units around a struck target by a radius query at its position, filtered by the
 * attack's own collision mask.
 */
#include "Entities/Level/HitModifiers/TargetModifiers.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(ITargetModifier, Object) {}
REFLECT(ATargetModifier, ITargetModifier) {}
REFLECT(RangeTargetModifier, ATargetModifier) {
    FIELD(_Radius).Json("radius");
}

std::vector<IDamageable*> RangeTargetModifier::GetTargets(IDamageable& target, const AttackInfo& attack) const {
    return CombatUtility::GetTargetsInRange(target.Position(), _Radius, attack.CollisionMask);
}

bool RangeTargetModifier::Equals(const ATargetModifier& other) const {
    // Another kind casts to null and is unequal. Radii compare exactly, which agrees with hashing
    // the same float.
    const auto* range = dynamic_cast<const RangeTargetModifier*>(&other);
    return range && range->_Radius == _Radius;
}

}  // namespace Entities
