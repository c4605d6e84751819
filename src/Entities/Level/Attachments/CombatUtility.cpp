/*
 * Turns colliders into the units they belong to, with a per-slot cache in front of the component
 * lookup that both collider queries go through.
 */
#include "Entities/Level/Attachments/CombatUtility.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(CombatUtility, AService) {}

namespace {

struct KnownUnit {
    ObjectId Holder;
    Weak<IDamageable> Unit;
};

/// By the slot of the unit's scene object, so it never outgrows the table of objects.
EngineLocal<std::vector<KnownUnit>> knownUnits;

}  // namespace

IDamageable* CombatUtility::DamageableOn(const SceneObject& object) {
    const ObjectId holder = object.Identity();
    // The slot is an index: slot 7 needs 8 entries. Growing comes before the reference below is
    // taken, as a resize may invalidate it.
    if (holder.Slot >= knownUnits->size()) knownUnits->resize(holder.Slot + 1);
    KnownUnit& known = (*knownUnits)[holder.Slot];
    // An entry counts only if the whole identity matches, not just the slot. One without a live
    // unit is looked up again on each call.
    if (known.Holder != holder || !known.Unit) known = {holder, object.GetComponent<IDamageable>()};
    return known.Unit.Get();
}

IDamageable* CombatUtility::TryGetDamageableFromCollider(const Collider& collider) {
    if (IDamageable* own = DamageableOn(collider.Owner())) return own;
    const Rigidbody* body = collider.AttachedBody();
    return body ? DamageableOn(body->Owner()) : nullptr;
}

std::vector<IDamageable*> CombatUtility::GetTargetsInRange(Vector3 position, float range,
                                                           const LayerMaskList& targetMasks) {
    std::vector<IDamageable*> targets;
    for (LayerMask mask : targetMasks) {
        for (const Collider* collider : Physics::OverlapSphere(position, range, mask)) {
            IDamageable* unit = DamageableOn(collider->Owner());
            // A unit with several colliders, or on several masks, is kept at its first place only.
            if (unit && std::ranges::find(targets, unit) == targets.end()) targets.push_back(unit);
        }
    }
    return targets;
}

}  // namespace Entities
