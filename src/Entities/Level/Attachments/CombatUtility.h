#pragma once

#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"

namespace Engine {
class Collider;
}

namespace Entities {

class IDamageable;

/// The physics queries that weapons and hit modifiers share; a service of the game that holds nothing. Pointers are
/// good until you next wait.
class CombatUtility final : public AService<CombatUtility> {
    REFLECTED(CombatUtility);

public:
    /// The unit on that very object, or null. It is looked up by type only the first time.
    static IDamageable* DamageableOn(const SceneObject& object);
    /// The unit on the collider's object, or else on its body's.
    static IDamageable* TryGetDamageableFromCollider(const Collider& collider);
    /// Each unit that has a collider on its own object within the sphere, once, asking the masks in their order: the
    /// units of the first mask come first.
    static std::vector<IDamageable*> GetTargetsInRange(Vector3 position, float range, const LayerMaskList& targetMasks);
};

}  // namespace Entities
