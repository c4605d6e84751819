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

/// What a hit reads of the weapon behind it.
class IWeaponController : public virtual Object {
public:
    /// A second damage stat beside the one that attacks use (`AWeaponController<>::BaseDamage`), with the same base
    /// value: no modifier reaches it, and nothing in the battle reads it.
    virtual FloatModifiableVariable& Damage() = 0;
    /// Added to the player's own.
    virtual FloatModifiableVariable& CriticalChance() = 0;
    /// Multiplied with the player's own.
    virtual FloatModifiableVariable& CriticalMultiplier() = 0;
};

namespace Detail {

// The weapon interface and the damage stat's owner both name a `Damage`, and they are two variables: each of these
// answers one of them, so that the weapon can tell them apart.
class WeaponInterfaceDamage : public virtual IWeaponController {
public:
    FloatModifiableVariable& Damage() final { return WeaponDamage(); }

private:
    virtual FloatModifiableVariable& WeaponDamage() = 0;
};

class DamageStatOwner : public virtual IDamageVariableOwner {
public:
    FloatModifiableVariable& Damage() final { return DamageStat(); }

private:
    virtual FloatModifiableVariable& DamageStat() = 0;
};

}  // namespace Detail

/// An attachment that deals damage.
template <>
class AWeaponController<> : public AAttachmentController<WeaponConfig>,
                            public Detail::WeaponInterfaceDamage,
                            public Detail::DamageStatOwner,
                            public virtual ICriticalChanceVariableOwner,
                            public virtual ICriticalDamageVariableOwner {
    REFLECTED(AWeaponController);

public:
    static constexpr float BASE_CRITICAL_CHANCE = 0;
    static constexpr float BASE_CRITICAL_MULTIPLIER = 1;

    void Terminate() override;
    AWeaponController<>* AsWeapon() override { return this; }

    /// The damage of one attack, which damage modifiers change: the damage stat's owner answers with it.
    FloatModifiableVariable& BaseDamage() { return _BaseDamage; }
    FloatModifiableVariable& CriticalChance() override { return _criticalChance; }
    FloatModifiableVariable& CriticalMultiplier() override { return _criticalMultiplier; }
    /// The cooldown, then the base damage, the weapon's damage and the two critical stats.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    /// The attack that it would make now; this does not count as one.
    virtual AttackInfo GetAttackInfo(float multiplyDamageBy = 1);
    int AttackIndex() const { return _attackIndex; }
    void SetAttackIndex(int index) { _attackIndex = index; }
    /// Seconds until it may fire again; below 0 once it may.
    float CurrentCooldown() const { return static_cast<float>(_cooldown.Remaining()); }
    /// The tower's target layers, or else the owner unit's.
    LayerMask CollisionMask();
    /// The tower's target masks one by one, in its order, or else the owner unit's one mask.
    std::vector<LayerMask> CollisionMasks();
    /// The hit modifiers as they are now, or null. Shots share one set until a stat of theirs changes.
    Ref<HitModifierSet> CurrentHitModifiers();

protected:
    void OnInitialized() override;

    /// Takes copies of the config's runtime hit modifiers, for stat modifiers to reach until it is terminated.
    void AdoptHitModifiers();
    /// A hit without a projectile: the hit modifiers, then the damage. The dead get nothing.
    void DamageTarget(IDamageable& target, const AttackInfo& attack, std::optional<Vector3> position = {});
    /// The same with the given hit modifiers (none when null).
    void DamageTarget(IDamageable& target, const AttackInfo& attack, const Ref<HitModifierSet>& hitModifiers,
                      std::optional<Vector3> position);

    Countdown _cooldown;   ///< Until it may fire again.
    int _attackIndex = 0;  ///< Raise it after each attack.

private:
    FloatModifiableVariable& WeaponDamage() override { return _Damage; }
    FloatModifiableVariable& DamageStat() override { return _BaseDamage; }
    void ReleaseHitModifiers();
    void OnHitModifierChanged();

    FloatModifiableVariable _BaseDamage;
    FloatModifiableVariable _Damage;
    FloatModifiableVariable _criticalChance;
    FloatModifiableVariable _criticalMultiplier;
    std::optional<float> _finalDamage;  ///< As it was before termination took the modifiers off.
    HitModifierList _hitModifiers;
    Ref<HitModifierSet> _currentHitModifiers;
};

/// A weapon bound to its kind of config.
template <class TConfig>
class AWeaponController : public AConfiguredAttachment<TConfig, AWeaponController<>> {
    static_assert(std::is_base_of_v<IWeaponConfig, TConfig>, "A weapon's config is an IWeaponConfig");
};

}  // namespace Entities
