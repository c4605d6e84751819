/*
 * Spends the carrier on one touch: the first contact that passes the checks becomes at most one
 * attack, sent through the level manager, and then the owner unit is terminated.
 */
#include "Entities/Level/Attachments/TouchDamageWeapon.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(TouchDamageWeapon, AWeaponController<>) {}

void TouchDamageWeapon::OnTriggerEnter(Collider& other) {
    if (_destroySelfRequested || other.IsDestroyed() || !BaseConfig()) return;
    const int layer = other.Owner().Layer();
    IUnit* owner = OwnerUnit();
    if (ParentRedad() && !ParentRedad()->CollisionMask().Contains(layer)) return;
    if (owner && (!owner->IsAlive() || !owner->TargetCollisionMask().Contains(layer))) return;

    // Raised before the attack, so a contact reported while it is dealt stops at the first check.
    // It is raised for a target with nothing damageable too, as the owner ends either way.
    _destroySelfRequested = true;
    if (IDamageable* target = other.GetComponentInParent<IDamageable>()) {
        _levelManager->InitiateAttack(owner, *target, GetAttackInfo(), Owner().Position());
        ++_attackIndex;
    }
    if (owner) owner->Terminate();
}

}  // namespace Entities
