#pragma once

#include "Engine/Math/Vector.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Signals/Signal.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Modifiers/VariableOwners.h"

namespace Engine {
class SceneObject;
}

namespace Entities {

class EffectsController;
class EnemyController;
class PlayerController;

/// When a unit's health bar shows.
enum class HealthbarBehaviour { VisibleIfDamaged, VisibleAlways, Undefined };

/// Something that can be aimed at and hurt. It dies once; the dead take no damage.
class IDamageable : public virtual IMaxHealthVariableOwner {
public:
    virtual float CurrentHealth() const = 0;
    virtual bool IsAlive() const = 0;
    virtual HealthbarBehaviour GetHealthbarBehaviour() const = 0;
    virtual SceneObject& RootObject() const = 0;
    /// May be null.
    virtual EffectsController* GetEffectsController() const = 0;

    // What it is, or null: every hit asks, and these cost less than a cast.
    virtual EnemyController* AsEnemy() { return nullptr; }
    virtual PlayerController* AsPlayer() { return nullptr; }

    /// 100 is the whole maximum.
    virtual void HealByPercent(float percent) = 0;
    virtual void Heal(float amount) = 0;
    virtual void TakeDamage(float damage) = 0;
    virtual void Die() = 0;
    /// Leaves the battle without dying, and pays nothing.
    virtual void Terminate() = 0;
    virtual void ToggleStun(bool isStunned) = 0;

    virtual Vector3 Position() const = 0;
    virtual Vector3 GetFrontPosition() const = 0;
    /// Where it expects to be in that many seconds.
    virtual Vector3 GetPositionInTime(float time) const = 0;
    /// Where to aim at it.
    virtual Vector3 GetRandomTargetPosition(std::optional<Vector3> attackerPosition) const = 0;
    virtual Vector3 GetRandomTargetPositionInTime(std::optional<Vector3> attackerPosition, float time) const = 0;

    /// With the previous and the current health.
    Signal<float, float> HealthChangedSignal;
    Signal<> DiedSignal;
    Signal<> TerminatedSignal;
    /// As it is destroyed, whether it fell before or not.
    Signal<> DestroyedSignal;
};

/// Something whose speed can be changed.
class IMovable : public virtual IMovementSpeedVariableOwner {};

/// A side's fighter: an enemy, or the player's base.
class IUnit : public IDamageable, public IMovable, public virtual IUnitComponent {
public:
    /// The layers that its own weapons may hit, mask by mask: a new list on every call.
    virtual LayerMaskList TargetCollisionMask() const = 0;
    IUnit* OwnerUnit() override { return this; }
};

}  // namespace Entities
