/*
 * Binds each kind of modifier to the stat it works on. A kind passes an owner interface and itself
 * as template arguments to a float or int base, and its GetVariable override fetches the variable
 * from such an owner. The variable comes back by reference, so work done on it reaches the owner's
 * own stat and not a copy. Some kinds also implement IAttributeModifier and so tie the stat to a
 * global attribute. A new kind needs an owner interface in VariableOwners.h, a class here and a
 * REFLECT block in ModifierKinds.cpp with the same float or int base.
 */
#pragma once

#include "Entities/Modifiers/GlobalAttributes.h"
#include "Entities/Modifiers/VariableOwners.h"
#include "Korrin/Modifiers/AModifier.h"

// One kind of modifier for each stat of VariableOwners.h.

namespace Entities {

/// A modifier of a stat that an attribute names, so that a preview of the attribute can include it.
class IAttributeModifier : public virtual IModifier<> {
public:
    // Returned by reference, so an implementation has to hand out a Ref that outlives the call,
    // never a local or temporary one. The kinds below pass on what GlobalAttributes gives them.
    virtual const Ref<AttributeDefinition>& Attribute() const = 0;
};

// Does not implement IAttributeModifier, so code that looks for modifiers through an attribute
// cannot reach this kind. The same goes for the other kinds that have only one base.
class MaxHealthModifier final : public AFloatModifier<IMaxHealthVariableOwner, MaxHealthModifier> {
    REFLECTED(MaxHealthModifier);

public:
    FloatModifiableVariable& GetVariable(IMaxHealthVariableOwner& owner) const override { return owner.MaxHealth(); }
};

// Reaches IModifier<> by two paths, the float base and IAttributeModifier. The second inherits it
// virtually so that both paths can share a single IModifier<> object.
class ChanceToApplyEffectModifier final
    : public AFloatModifier<IChanceToApplyEffectVariableOwner, ChanceToApplyEffectModifier>,
      public IAttributeModifier {
    REFLECTED(ChanceToApplyEffectModifier);

public:
    FloatModifiableVariable& GetVariable(IChanceToApplyEffectVariableOwner& owner) const override {
        return owner.ChanceToApply();
    }
    // The attribute says ApplyEffectChance where the owner says ChanceToApply; this class is what
    // pairs the two names.
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::ApplyEffectChance(); }
};

// Separate from DamageModifier in both owner interface and attribute, so a receiver can take
// splash damage changes without taking damage changes, or the reverse.
class SplashDamageValueModifier final
    : public AFloatModifier<ISplashDamageValueVariableOwner, SplashDamageValueModifier>,
      public IAttributeModifier {
    REFLECTED(SplashDamageValueModifier);

public:
    FloatModifiableVariable& GetVariable(ISplashDamageValueVariableOwner& owner) const override {
        return owner.SplashDamageValue();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::SplashDamageValue(); }
};

// Works on the radius itself. The multiplier has its own kind below, with its own interface and
// attribute, so a change to one is not seen as a change to the other.
class SplashRadiusModifier final : public AFloatModifier<ISplashRadiusVariableOwner, SplashRadiusModifier>,
                                   public IAttributeModifier {
    REFLECTED(SplashRadiusModifier);

public:
    FloatModifiableVariable& GetVariable(ISplashRadiusVariableOwner& owner) const override {
        return owner.SplashRadius();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::SplashRadius(); }
};

// An owner that implements only ISplashRadiusVariableOwner is no target for this kind; it has to
// implement the multiplier's interface as well.
class SplashRadiusMultiplierModifier final
    : public AFloatModifier<ISplashRadiusMultiplierVariableOwner, SplashRadiusMultiplierModifier>,
      public IAttributeModifier {
    REFLECTED(SplashRadiusMultiplierModifier);

public:
    FloatModifiableVariable& GetVariable(ISplashRadiusMultiplierVariableOwner& owner) const override {
        return owner.SplashRadiusMultiplier();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::SplashRadiusMultiplier(); }
};

// An int kind: the base, the return type of GetVariable and the owner's method must all stay int
// together, or the override no longer matches.
class ConcurrentProjectilesModifier final
    : public AIntModifier<IConcurrentProjectilesVariableOwner, ConcurrentProjectilesModifier> {
    REFLECTED(ConcurrentProjectilesModifier);

public:
    IntModifiableVariable& GetVariable(IConcurrentProjectilesVariableOwner& owner) const override {
        return owner.ConcurrentProjectiles();
    }
};

// Takes its limit from its own interface, not from the splash ones, so an owner with a splash
// radius does not automatically accept this kind.
class MaxDelayedExplosionsModifier final
    : public AIntModifier<IMaxDelayedExplosionsVariableOwner, MaxDelayedExplosionsModifier> {
    REFLECTED(MaxDelayedExplosionsModifier);

public:
    IntModifiableVariable& GetVariable(IMaxDelayedExplosionsVariableOwner& owner) const override {
        return owner.MaxDelayedExplosions();
    }
};

// Float, whereas BurstProjectilesModifier is int. The two burst stats have separate interfaces,
// and only the projectile count has an attribute.
class BurstAttackSpeedModifier final : public AFloatModifier<IBurstAttackSpeedVariableOwner, BurstAttackSpeedModifier> {
    REFLECTED(BurstAttackSpeedModifier);

public:
    FloatModifiableVariable& GetVariable(IBurstAttackSpeedVariableOwner& owner) const override {
        return owner.BurstAttackSpeed();
    }
};

// Float, so damage can take fractional changes, while the laser's bonus per bounce is held as a
// whole number.
class DamageModifier final : public AFloatModifier<IDamageVariableOwner, DamageModifier>, public IAttributeModifier {
    REFLECTED(DamageModifier);

public:
    FloatModifiableVariable& GetVariable(IDamageVariableOwner& owner) const override { return owner.Damage(); }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::Damage(); }
};

// The kind and the attribute speak of a pierce count, but the owner's method is MaxPierces. Search
// for that name to find the stat's users.
class ProjectilePierceCountModifier final
    : public AIntModifier<IProjectileMaxPiercesVariableOwner, ProjectilePierceCountModifier>,
      public IAttributeModifier {
    REFLECTED(ProjectilePierceCountModifier);

public:
    IntModifiableVariable& GetVariable(IProjectileMaxPiercesVariableOwner& owner) const override {
        return owner.MaxPierces();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::PierceCount(); }
};

// Has no attribute, in contrast to ProjectileSplitActivationsModifier, so a preview by attribute
// can include the number of activations but not this count.
class ProjectileSplitSpawnProjectileCountModifier final
    : public AIntModifier<ISplitSpawnProjectileCountVariableOwner, ProjectileSplitSpawnProjectileCountModifier> {
    REFLECTED(ProjectileSplitSpawnProjectileCountModifier);

public:
    IntModifiableVariable& GetVariable(ISplitSpawnProjectileCountVariableOwner& owner) const override {
        return owner.SplitSpawnProjectileCount();
    }
};

// The bounce count and the damage bonus per bounce are separate kinds with separate interfaces, so
// an owner that wants both must implement both.
class LaserBounceCountModifier final : public AIntModifier<ILaserBounceCountVariableOwner, LaserBounceCountModifier> {
    REFLECTED(LaserBounceCountModifier);

public:
    IntModifiableVariable& GetVariable(ILaserBounceCountVariableOwner& owner) const override {
        return owner.LaserBounceCount();
    }
};

// The stat is an int, so a fractional bonus cannot be stored in it; a change to float would have
// to cover the interface, this class and its REFLECT block.
class LaserDamageBonusPerBounceModifier final
    : public AIntModifier<ILaserDamageBonusPerBounceVariableOwner, LaserDamageBonusPerBounceModifier> {
    REFLECTED(LaserDamageBonusPerBounceModifier);

public:
    IntModifiableVariable& GetVariable(ILaserDamageBonusPerBounceVariableOwner& owner) const override {
        return owner.LaserDamageBonusPerBounce();
    }
};

// Damage over time and freezing each have their own duration interface, so this kind leaves
// FreezeDuration() alone.
class DotDurationModifier final : public AFloatModifier<IDotDurationVariableOwner, DotDurationModifier> {
    REFLECTED(DotDurationModifier);

public:
    FloatModifiableVariable& GetVariable(IDotDurationVariableOwner& owner) const override {
        return owner.DotDuration();
    }
};

// Counterpart of DotDurationModifier for owners that implement IFreezeDurationVariableOwner.
class FreezeDurationModifier final : public AFloatModifier<IFreezeDurationVariableOwner, FreezeDurationModifier> {
    REFLECTED(FreezeDurationModifier);

public:
    FloatModifiableVariable& GetVariable(IFreezeDurationVariableOwner& owner) const override {
        return owner.FreezeDuration();
    }
};

// Pairs MaxSplitActivations on the owner with the attribute SplitActivationCount. Of the three
// split kinds, this is the one with an attribute.
class ProjectileSplitActivationsModifier final
    : public AIntModifier<IMaxSplitActivationsVariableOwner, ProjectileSplitActivationsModifier>,
      public IAttributeModifier {
    REFLECTED(ProjectileSplitActivationsModifier);

public:
    IntModifiableVariable& GetVariable(IMaxSplitActivationsVariableOwner& owner) const override {
        return owner.MaxSplitActivations();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::SplitActivationCount(); }
};

// Float, while the other two split kinds are int, since the share of damage kept need not be a
// whole number.
class ProjectileSplitDamageKeptPctModifier final
    : public AFloatModifier<ISplitDamageKeptPctVariableOwner, ProjectileSplitDamageKeptPctModifier> {
    REFLECTED(ProjectileSplitDamageKeptPctModifier);

public:
    FloatModifiableVariable& GetVariable(ISplitDamageKeptPctVariableOwner& owner) const override {
        return owner.SplitDamageKeptPct();
    }
};

// This cooldown is a stat of the owner, reached through ICooldownVariableOwner; the ad cooldowns
// in MonetizationManager have nothing to do with it.
class CooldownModifier final : public AFloatModifier<ICooldownVariableOwner, CooldownModifier>,
                               public IAttributeModifier {
    REFLECTED(CooldownModifier);

public:
    FloatModifiableVariable& GetVariable(ICooldownVariableOwner& owner) const override { return owner.Cooldown(); }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::Cooldown(); }
};

// Takes any owner with a MovementSpeed(); a projectile's speed goes through
// ProjectileSpeedModifier instead.
class MovementSpeedModifier final : public AFloatModifier<IMovementSpeedVariableOwner, MovementSpeedModifier> {
    REFLECTED(MovementSpeedModifier);

public:
    FloatModifiableVariable& GetVariable(IMovementSpeedVariableOwner& owner) const override {
        return owner.MovementSpeed();
    }
};

// The attribute is called BurstProjectileGain, though the stat behind it is the owner's
// BurstProjectiles().
class BurstProjectilesModifier final : public AIntModifier<IBurstProjectilesVariableOwner, BurstProjectilesModifier>,
                                       public IAttributeModifier {
    REFLECTED(BurstProjectilesModifier);

public:
    IntModifiableVariable& GetVariable(IBurstProjectilesVariableOwner& owner) const override {
        return owner.BurstProjectiles();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::BurstProjectileGain(); }
};

// Has no attribute, although ProjectileSizeModifier just below has one, so only the size can be
// previewed by attribute.
class ProjectileSpeedModifier final : public AFloatModifier<IProjectileSpeedVariableOwner, ProjectileSpeedModifier> {
    REFLECTED(ProjectileSpeedModifier);

public:
    FloatModifiableVariable& GetVariable(IProjectileSpeedVariableOwner& owner) const override {
        return owner.ProjectileSpeed();
    }
};

// Both bases are needed: the first gives access to the stat, the second names the attribute for
// it.
class ProjectileSizeModifier final : public AFloatModifier<IProjectileSizeVariableOwner, ProjectileSizeModifier>,
                                     public IAttributeModifier {
    REFLECTED(ProjectileSizeModifier);

public:
    FloatModifiableVariable& GetVariable(IProjectileSizeVariableOwner& owner) const override {
        return owner.ProjectileSize();
    }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::ProjectileSize(); }
};

class DodgeChanceModifier final : public AFloatModifier<IDodgeChanceVariableOwner, DodgeChanceModifier> {
    REFLECTED(DodgeChanceModifier);

public:
    FloatModifiableVariable& GetVariable(IDodgeChanceVariableOwner& owner) const override {
        return owner.DodgeChance();
    }
};

// Chance and multiplier of a critical hit are changed by two kinds through two interfaces; this
// one leaves CriticalMultiplierModifier's stat untouched.
class CriticalChanceModifier final : public AFloatModifier<ICriticalChanceVariableOwner, CriticalChanceModifier> {
    REFLECTED(CriticalChanceModifier);

public:
    FloatModifiableVariable& GetVariable(ICriticalChanceVariableOwner& owner) const override {
        return owner.CriticalChance();
    }
};

// Concerns the chance alone. The force has its own multiplier kind below, so raising one does not
// raise the other.
class KnockBackChanceModifier final : public AFloatModifier<IKnockBackChanceVariableOwner, KnockBackChanceModifier> {
    REFLECTED(KnockBackChanceModifier);

public:
    FloatModifiableVariable& GetVariable(IKnockBackChanceVariableOwner& owner) const override {
        return owner.KnockBackChance();
    }
};

class KnockBackForceMultiplierModifier final
    : public AFloatModifier<IKnockBackForceMultiplierVariableOwner, KnockBackForceMultiplierModifier> {
    REFLECTED(KnockBackForceMultiplierModifier);

public:
    FloatModifiableVariable& GetVariable(IKnockBackForceMultiplierVariableOwner& owner) const override {
        return owner.KnockBackForceMultiplier();
    }
};

// The owner interface is named after critical damage, but its one method, and so the stat changed
// here, is CriticalMultiplier().
class CriticalMultiplierModifier final
    : public AFloatModifier<ICriticalDamageVariableOwner, CriticalMultiplierModifier> {
    REFLECTED(CriticalMultiplierModifier);

public:
    FloatModifiableVariable& GetVariable(ICriticalDamageVariableOwner& owner) const override {
        return owner.CriticalMultiplier();
    }
};

// Despite its name, the template argument accepts whoever implements IMaxShieldVariableOwner, not
// the player alone.
class PlayerMaxShieldModifier final : public AFloatModifier<IMaxShieldVariableOwner, PlayerMaxShieldModifier> {
    REFLECTED(PlayerMaxShieldModifier);

public:
    FloatModifiableVariable& GetVariable(IMaxShieldVariableOwner& owner) const override { return owner.MaxShield(); }
};

// PlayerVariables is an owner of this stat. Its gain starts at 1 and multiplies run coins, so a
// modifier that brings it to 1.5 turns a payment of 10 into 15.
class RunCoinGainModifier final : public AFloatModifier<IRunCoinGainVariableOwner, RunCoinGainModifier> {
    REFLECTED(RunCoinGainModifier);

public:
    FloatModifiableVariable& GetVariable(IRunCoinGainVariableOwner& owner) const override {
        return owner.RunCoinGain();
    }
};

// PlayerVariables implements this owner interface too, next to the coin gain, so both kinds can be
// aimed at the same receiver.
class BuildAreaModifier final : public AIntModifier<IBuildAreaVariableOwner, BuildAreaModifier> {
    REFLECTED(BuildAreaModifier);

public:
    IntModifiableVariable& GetVariable(IBuildAreaVariableOwner& owner) const override { return owner.BuildArea(); }
};

// A whole number of rerolls, read from the owner's FreeReroll().
class FreeRerollModifier final : public AIntModifier<IFreeRerollVariableOwner, FreeRerollModifier> {
    REFLECTED(FreeRerollModifier);

public:
    IntModifiableVariable& GetVariable(IFreeRerollVariableOwner& owner) const override { return owner.FreeReroll(); }
};

// Separate from the laser's two bounce kinds and float where they are int.
class LaserDurationModifier final : public AFloatModifier<ILaserDurationVariableOwner, LaserDurationModifier> {
    REFLECTED(LaserDurationModifier);

public:
    FloatModifiableVariable& GetVariable(ILaserDurationVariableOwner& owner) const override {
        return owner.LaserDuration();
    }
};

// Of the int kinds, this one, the pierce count, the split activations and the burst projectiles
// also carry an attribute.
class TotalHitsModifier final : public AIntModifier<ITotalHitsVariableOwner, TotalHitsModifier>,
                                public IAttributeModifier {
    REFLECTED(TotalHitsModifier);

public:
    IntModifiableVariable& GetVariable(ITotalHitsVariableOwner& owner) const override { return owner.TotalHits(); }
    const Ref<AttributeDefinition>& Attribute() const override { return GlobalAttributes::TotalHits(); }
};

// Has neither an attribute nor a fixed JSON name, so the class name matters to stored data.
class HeroPowerModifier final : public AFloatModifier<IHeroPowerVariableOwner, HeroPowerModifier> {
    REFLECTED(HeroPowerModifier);

public:
    FloatModifiableVariable& GetVariable(IHeroPowerVariableOwner& owner) const override { return owner.HeroPower(); }
};

}  // namespace Entities
