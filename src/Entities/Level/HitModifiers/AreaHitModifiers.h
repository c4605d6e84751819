#pragma once

#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Modifiers/VariableOwners.h"

namespace Engine {
class ParticleSystem;
}

namespace Entities {

/// A hit modifier that reaches the units around a hit.
class ARadiusHitModifier : public AHitModifier,
                           public ISplashRadiusVariableOwner,
                           public ISplashRadiusMultiplierVariableOwner {
    REFLECTED(ARadiusHitModifier);

public:
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    FloatModifiableVariable& SplashRadius() override { return _SplashRadius; }
    FloatModifiableVariable& SplashRadiusMultiplier() override { return _SplashRadiusMultiplier; }

protected:
    float Radius() const { return _SplashRadius * _SplashRadiusMultiplier; }
    void CopyRadiusFrom(const ARadiusHitModifier& original);

private:
    FloatModifiableVariable _SplashRadius{3};
    FloatModifiableVariable _SplashRadiusMultiplier{1};
};

/// Damages the units around a hit. An explosion has no attacker, so it is never critical.
class AExplosionHitModifier : public ARadiusHitModifier {
    REFLECTED(AExplosionHitModifier);

protected:
    /// Where the projectile is, or else the unit.
    static Vector3 CenterOf(const IDamageable& target, const AttackInfo& attack);
    /// Damages everyone within the radius but `spared`, then plays the explosion there.
    void Explode(Vector3 center, const AttackInfo& blast, const IDamageable* spared) const;
    void DealExplosion(Vector3 center, const AttackInfo& blast, const IDamageable* spared) const;
    void PlayExplosion(Vector3 center) const;
    void CopyExplosionFrom(const AExplosionHitModifier& original);
    const Ref<ParticleSystem>& ExplosionTemplate() const { return _ExplosionTemplate; }

private:
    Ref<ParticleSystem> _ExplosionTemplate;  ///< May be null.
};

/// Deals a damage of its own, not a share of the hit's, to everyone around the unit that was hit.
class ASplashHitModifier : public AExplosionHitModifier, public ISplashDamageValueVariableOwner {
    REFLECTED(ASplashHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    /// What each unit around the hit takes.
    FloatModifiableVariable& DamageValue() { return _DamageValue; }
    FloatModifiableVariable& SplashDamageValue() override { return _DamageValue; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

protected:
    void CopySplashFrom(const ASplashHitModifier& original);

private:
    FloatModifiableVariable _DamageValue{33};
};

/// On every hit.
class SplashDamageHitModifier final : public ASplashHitModifier {
    REFLECTED(SplashDamageHitModifier);

public:
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override {
        return IsOfKind<SplashDamageHitModifier>(other);
    }

protected:
    /// Any splash is the same as another, whatever its values.
    bool HasEqualSettings(const AHitModifier& other) const override { return true; }
    size_t GetSettingsHashCode() const override { return 0; }
};

/// On a weapon's first attack, and on every Nth after it.
class NthAttackExplodeHitModifier final : public ASplashHitModifier {
    REFLECTED(NthAttackExplodeHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override {
        return IsOfKind<NthAttackExplodeHitModifier>(other);
    }

protected:
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    float _ProjectileNumber = 10;  ///< The N; 0 is never.
};

/// The place of a hit explodes later, perhaps several times, for as long as the run lasts.
class DelayedExplosionHitModifier final : public AExplosionHitModifier, public IMaxDelayedExplosionsVariableOwner {
    REFLECTED(DelayedExplosionHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override {
        return IsOfKind<DelayedExplosionHitModifier>(other);
    }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    IntModifiableVariable& MaxDelayedExplosions() override { return _MaxDelayedExplosions; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

protected:
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    Task<> RunExplosions(Vector3 center, AttackInfo blast);

    IntModifiableVariable _MaxDelayedExplosions;
    float _DelaySeconds = 2;                     ///< Before each one.
    float _DamageMultiplier = 0.8f;              ///< Each one's share of the hit.
    Ref<SceneObject> _ExplosionWarningTemplate;  ///< Marks the place meanwhile; may be null.
};

}  // namespace Entities
