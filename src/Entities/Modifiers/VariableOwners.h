/*
 * Gives modifiers a typed way to reach a stat without knowing the class that holds it. An object
 * implements the interface of each stat it has, and the matching kind of modifier asks that
 * interface for the variable. IModifierReceiver is a virtual base throughout, so an object with
 * several stats is still a single receiver with one GetAllModifiableVariables. PlayerVariables
 * shows the pattern: it returns references to its own members and lists the same members there. A
 * stat added to an owner belongs in both places.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

// One interface for each stat that a modifier can change: whoever has the stat implements it. The kinds of modifier
// that go with them are in ModifierKinds.h.

namespace Entities {

// A forward declaration is enough, because only a pointer to IUnit is used here; code that calls
// into the unit must include its definition.
class IUnit;

/// A unit, or a part of one such as a tower's weapon.
class IUnitComponent : public virtual Object {
public:
    /// May be null.
    virtual IUnit* OwnerUnit() = 0;
};

/// Marks a receiver outside the battle that takes the modifiers meant for the player's base.
class IPlayerVariableOwner : public virtual Object {};

// The getter returns a non-const reference, so an implementation must hold a real variable that
// outlives the call; a value computed on the spot will not do.
class IMaxHealthVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& MaxHealth() = 0;
};

class IChanceToApplyEffectVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& ChanceToApply() = 0;
};

class ISplashDamageValueVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& SplashDamageValue() = 0;
};

// The radius and its multiplier are two interfaces, so an owner can offer one without the other.
class ISplashRadiusVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& SplashRadius() = 0;
};

class ISplashRadiusMultiplierVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& SplashRadiusMultiplier() = 0;
};

// Counts such as this are IntModifiableVariable, and the modifier kind must then derive from the
// int base.
class IConcurrentProjectilesVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& ConcurrentProjectiles() = 0;
};

class IMaxDelayedExplosionsVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& MaxDelayedExplosions() = 0;
};

class IBurstAttackSpeedVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& BurstAttackSpeed() = 0;
};

class IDamageVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& Damage() = 0;
};

// MaxPierces is changed by ProjectilePierceCountModifier, whose name differs from the stat's.
class IProjectileMaxPiercesVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& MaxPierces() = 0;
};

// The three split interfaces are independent: count, activations and kept damage can each be left
// out by an owner that has no use for it.
class ISplitSpawnProjectileCountVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& SplitSpawnProjectileCount() = 0;
};

class ILaserBounceCountVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& LaserBounceCount() = 0;
};

class ILaserDamageBonusPerBounceVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& LaserDamageBonusPerBounce() = 0;
};

class IDotDurationVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& DotDuration() = 0;
};

class IFreezeDurationVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& FreezeDuration() = 0;
};

// Changed by ProjectileSplitActivationsModifier, which leaves out the word Max.
class IMaxSplitActivationsVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& MaxSplitActivations() = 0;
};

class ISplitDamageKeptPctVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& SplitDamageKeptPct() = 0;
};

class ICooldownVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& Cooldown() = 0;
};

class IMovementSpeedVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& MovementSpeed() = 0;
};

class IBurstProjectilesVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& BurstProjectiles() = 0;
};

class IProjectileSpeedVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& ProjectileSpeed() = 0;
};

class IProjectileSizeVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& ProjectileSize() = 0;
};

class IDodgeChanceVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& DodgeChance() = 0;
};

class ICriticalChanceVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& CriticalChance() = 0;
};

class IKnockBackChanceVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& KnockBackChance() = 0;
};

class IKnockBackForceMultiplierVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& KnockBackForceMultiplier() = 0;
};

// Its method is CriticalMultiplier, not the critical damage of the interface's name, and
// CriticalMultiplierModifier is the kind that changes it.
class ICriticalDamageVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& CriticalMultiplier() = 0;
};

// Not bound to the player, although the kind that goes with it is called PlayerMaxShieldModifier.
class IMaxShieldVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& MaxShield() = 0;
};

// Implemented by PlayerVariables with a starting value of 1, which leaves coin payments unchanged
// until a modifier is added.
class IRunCoinGainVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& RunCoinGain() = 0;
};

// PlayerVariables implements this together with the coin gain; the shared virtual base keeps it
// one receiver.
class IBuildAreaVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& BuildArea() = 0;
};

class IFreeRerollVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& FreeReroll() = 0;
};

class ILaserDurationVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& LaserDuration() = 0;
};

class ITotalHitsVariableOwner : public virtual IModifierReceiver {
public:
    virtual IntModifiableVariable& TotalHits() = 0;
};

class IHeroPowerVariableOwner : public virtual IModifierReceiver {
public:
    virtual FloatModifiableVariable& HeroPower() = 0;
};

}  // namespace Entities
