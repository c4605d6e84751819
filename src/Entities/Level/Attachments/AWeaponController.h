#pragma once

#include "Engine/Tasks/Countdown.h"
#include "Entities/Level/Attachments/AAttachmentController.h"

namespace Entities {

class HitModifierSet;

/// A weapon whose reach the boost can stretch. Ranges are fractions of the arena's length.
class IWeaponAttachmentWithRange : public virtual Object {
public:
    virtual float CurrentRelativeRange() const = 0;
    virtual void OverrideRange(float relativeRange) = 0;
    virtual void ResetRange() = 0;
};

/// A weapon that can show how far it has reloaded. In seconds.
class IWeaponWithCooldown : public virtual Object {
public:
    virtual float GetCooldown() = 0;
    virtual float GetCurrentCooldown() const = 0;
};

/// A weapon with muzzles that take turns.
class IShootOriginProvider : public virtual Object {
public:
    /// The muzzle whose turn is next; `consume` moves on from it.
    virtual SceneObject& GetShootOrigin(bool consume) = 0;
};

/// An attachment that deals damage.
class AWeaponController : public AConfiguredAttachment<WeaponConfig>,
                          public virtual IDamageVariableOwner,
                          public virtual ICriticalChanceVariableOwner,
                          public virtual ICriticalDamageVariableOwner {
    REFLECTED(AWeaponController);

public:
    static constexpr float BASE_CRITICAL_CHANCE = 0;
    static constexpr float BASE_CRITICAL_MULTIPLIER = 1;

    void Terminate() override;
    AWeaponController* AsWeapon() override { return this; }

    FloatModifiableVariable& Damage() override { return _damage; }
    /// Added to the player's own.
    FloatModifiableVariable& CriticalChance() override { return _criticalChance; }
    /// Multiplied with the player's own.
    FloatModifiableVariable& CriticalMultiplier() override { return _criticalMultiplier; }
    std::vector<AModifiableVariable*> GetAllModifiableVariables() override;

    /// The attack that it would make now; this does not count as one.
    virtual AttackInfo GetAttackInfo(float multiplyDamageBy = 1);
    int AttackIndex() const { return _attackIndex; }
    /// Seconds until it may fire again; below 0 once it may.
    float CurrentCooldown() const { return static_cast<float>(_cooldown.Remaining()); }
    /// The tower's target layers, or else the owner unit's.
    LayerMask CollisionMask();
    /// The hit modifiers as they are now, or null. Shots share one set until a stat of theirs changes.
    Ref<HitModifierSet> CurrentHitModifiers();

protected:
    void OnInitialized() override;

    /// Takes copies of the config's runtime hit modifiers, for stat modifiers to reach until it is terminated.
    void AdoptHitModifiers();
    /// A hit without a projectile: the hit modifiers, then the damage. The dead get nothing.
    void DamageTarget(IDamageable& target, const AttackInfo& attack, std::optional<Vector3> position = {});

    Countdown _cooldown;   ///< Until it may fire again.
    int _attackIndex = 0;  ///< Raise it after each attack.

private:
    void ReleaseHitModifiers();
    void OnHitModifierChanged();

    FloatModifiableVariable _damage;
    FloatModifiableVariable _criticalChance;
    FloatModifiableVariable _criticalMultiplier;
    std::optional<float> _finalDamage;  ///< As it was before termination took the modifiers off.
    HitModifierList _hitModifiers;
    Ref<HitModifierSet> _currentHitModifiers;
};

}  // namespace Entities
