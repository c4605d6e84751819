#pragma once

#include "Engine/Scene/Layers.h"
#include "Entities/Prelude.h"

namespace Engine {
class Collider;
}

namespace Entities {

class IDamageable;

/// The physics queries that weapons and hit modifiers share. Pointers are good until you next wait.
namespace CombatUtility {

/// The unit on that very object, or null. It is looked up by type only the first time.
IDamageable* DamageableOn(const SceneObject& object);
/// The unit on the collider's object, or else on its body's.
IDamageable* TryGetDamageableFromCollider(const Collider& collider);
/// Each unit that has a collider on its own object within the sphere, once.
std::vector<IDamageable*> GetTargetsInRange(Vector3 position, float range, LayerMask targetMask);

}  // namespace CombatUtility

}  // namespace Entities
