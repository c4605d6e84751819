#pragma once

#include "Engine/Physics/Contacts.h"
#include "Entities/Level/Attachments/AWeaponController.h"

namespace Entities {

/// A weapon that strikes the first thing of its target layers to touch it, and takes its carrier with it. Any weapon's
/// config serves it.
class TouchDamageWeapon final : public AWeaponController<WeaponConfig>, public ITriggerListener {
    REFLECTED(TouchDamageWeapon);

public:
    void ResetCooldown() override {}
    void OnTriggerEnter(Collider& other) override;

private:
    bool _destroySelfRequested = false;
};

}  // namespace Entities
