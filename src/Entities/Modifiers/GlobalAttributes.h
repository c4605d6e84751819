/*
 * Gives code a fixed, typed way to reach particular attribute definitions without looking them up
 * by a string. One shared data object holds a reference per attribute, and the static accessors
 * read it through Instance(). The class offers no setters: the references are registered for
 * reflection in the source file, and code elsewhere just reads them. An attribute therefore has
 * three parts that must agree, namely a private member, its accessor and its entry in the
 * reflection list.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Data/GlobalData.h"

namespace Entities {

/// The attributes that code knows by name. Compare by identity: `GlobalAttributes::Damage() == &attribute`.
class GlobalAttributes final : public AGlobalDataObject<GlobalAttributes> {
    // Ties the class to the REFLECT list in the source file, which names the private members
    // below. Renaming a member means changing its entry there too.
    REFLECTED(GlobalAttributes);

public:
    using Attribute = Ref<AttributeDefinition>;

    // Each accessor dereferences Instance() without a check, so the global object must be
    // available before the first call. What comes back is a reference to the member inside that
    // object, not a copy of the Ref, so it must not be kept longer than the object lives. Copy the
    // Ref if it has to be held.
    static const Attribute& HeroPower() { return Instance()->_HeroPower; }
    static const Attribute& Damage() { return Instance()->_Damage; }
    static const Attribute& Cooldown() { return Instance()->_Cooldown; }
    static const Attribute& ProjectileSpeed() { return Instance()->_ProjectileSpeed; }
    static const Attribute& ProjectileSize() { return Instance()->_ProjectileSize; }
    static const Attribute& DamageFrequency() { return Instance()->_DamageFrequency; }
    static const Attribute& AttackDuration() { return Instance()->_AttackDuration; }
    static const Attribute& TotalHits() { return Instance()->_TotalHits; }
    static const Attribute& RelativeRange() { return Instance()->_RelativeRange; }
    static const Attribute& SweepingAngle() { return Instance()->_SweepingAngle; }
    static const Attribute& DispersionAngle() { return Instance()->_DispersionAngle; }
    static const Attribute& TargetCount() { return Instance()->_TargetCount; }
    static const Attribute& ApplyEffectChance() { return Instance()->_ApplyEffectChance; }
    static const Attribute& FreezeDuration() { return Instance()->_FreezeDuration; }
    static const Attribute& SpeedEffectDuration() { return Instance()->_SpeedEffectDuration; }
    static const Attribute& BurnDuration() { return Instance()->_BurnDuration; }
    static const Attribute& PierceCount() { return Instance()->_PierceCount; }
    static const Attribute& SplitSpawnProjectileCount() { return Instance()->_SplitSpawnProjectileCount; }
    static const Attribute& MaxDelayedExplosionCount() { return Instance()->_MaxDelayedExplosionCount; }
    static const Attribute& SplitActivationCount() { return Instance()->_SplitActivationCount; }
    static const Attribute& SplitDamageKept() { return Instance()->_SplitDamageKept; }
    static const Attribute& RedirectCount() { return Instance()->_RedirectCount; }
    static const Attribute& KnockBackChance() { return Instance()->_KnockBackChance; }
    static const Attribute& KnockBackForceMultiplier() { return Instance()->_KnockBackForceMultiplier; }
    // The radius, its multiplier and the splash damage value are three separate references. A
    // comparison with one says nothing about the others, so code that must react to several has to
    // test each.
    static const Attribute& SplashRadius() { return Instance()->_SplashRadius; }
    static const Attribute& SplashRadiusMultiplier() { return Instance()->_SplashRadiusMultiplier; }
    static const Attribute& SplashDamageValue() { return Instance()->_SplashDamageValue; }
    static const Attribute& DotDamagePerSecond() { return Instance()->_DotDamagePerSecond; }
    static const Attribute& DotDuration() { return Instance()->_DotDuration; }
    static const Attribute& BurstProjectileGain() { return Instance()->_BurstProjectileGain; }
    static const Attribute& ConcurrentProjectileGain() { return Instance()->_ConcurrentProjectileGain; }
    static const Attribute& HealthGain() { return Instance()->_HealthGain; }
    static const Attribute& ShieldGain() { return Instance()->_ShieldGain; }
    static const Attribute& CoinGain() { return Instance()->_CoinGain; }
    static const Attribute& BurstGain() { return Instance()->_BurstGain; }
    static const Attribute& LaserBounceCount() { return Instance()->_LaserBounceCount; }
    static const Attribute& LaserDamageBonusPerBounce() { return Instance()->_LaserDamageBonusPerBounce; }

private:
    // These start out as empty references, and nothing in the class assigns them. A new member
    // that is left out of the reflection list would still compile, but its accessor would hand out
    // an empty reference and comparisons with a real attribute would fail.
    Attribute _HeroPower;
    Attribute _Damage;
    Attribute _Cooldown;
    Attribute _ProjectileSpeed;
    Attribute _ProjectileSize;
    Attribute _DamageFrequency;
    Attribute _AttackDuration;
    Attribute _TotalHits;
    Attribute _RelativeRange;
    Attribute _SweepingAngle;
    Attribute _DispersionAngle;
    Attribute _TargetCount;
    Attribute _ApplyEffectChance;
    Attribute _FreezeDuration;
    Attribute _SpeedEffectDuration;
    Attribute _BurnDuration;
    Attribute _PierceCount;
    Attribute _SplitSpawnProjectileCount;
    Attribute _MaxDelayedExplosionCount;
    Attribute _SplitActivationCount;
    Attribute _SplitDamageKept;
    Attribute _RedirectCount;
    Attribute _KnockBackChance;
    Attribute _KnockBackForceMultiplier;
    Attribute _SplashRadius;
    Attribute _SplashRadiusMultiplier;
    Attribute _SplashDamageValue;
    Attribute _DotDamagePerSecond;
    Attribute _DotDuration;
    Attribute _BurstProjectileGain;
    Attribute _ConcurrentProjectileGain;
    Attribute _HealthGain;
    Attribute _ShieldGain;
    Attribute _CoinGain;
    Attribute _BurstGain;
    Attribute _LaserBounceCount;
    // Keep additions in the same order here, among the accessors and in the reflection list, so
    // that the three can be compared side by side.
    Attribute _LaserDamageBonusPerBounce;
};

}  // namespace Entities
