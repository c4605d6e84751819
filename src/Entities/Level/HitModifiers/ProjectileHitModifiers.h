#pragma once

#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Modifiers/VariableOwners.h"

// The hit modifiers that decide what becomes of a projectile after its hit.

namespace Entities {

/// It flies on through so many units.
class PierceHitModifier final : public AHitModifier, public IProjectileMaxPiercesVariableOwner {
    REFLECTED(PierceHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override { return IsOfKind<PierceHitModifier>(other); }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    IntModifiableVariable& MaxPierces() override { return _MaxPierces; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_MaxPierces}; }

private:
    IntModifiableVariable _MaxPierces;  ///< Negative: no limit.
};

/// A fan of new projectiles flies on from it.
class SplitHitModifier final : public AHitModifier,
                               public IMaxSplitActivationsVariableOwner,
                               public ISplitSpawnProjectileCountVariableOwner,
                               public ISplitDamageKeptPctVariableOwner {
    REFLECTED(SplitHitModifier);

public:
    /// The seconds for which the new ones pass through the unit that they came from.
    static constexpr float SAME_TARGET_IGNORE_DUR = 0.5f;

    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override { return IsOfKind<SplitHitModifier>(other); }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    IntModifiableVariable& MaxSplitActivations() override { return _MaxSplitActivations; }
    IntModifiableVariable& SplitSpawnProjectileCount() override { return _SplitSpawnProjectileCount; }
    FloatModifiableVariable& SplitDamageKeptPct() override { return _SplitDamageKeptPct; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

protected:
    /// By the fan's angles alone.
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    IntModifiableVariable _MaxSplitActivations;  ///< How many generations may follow a shot.
    IntModifiableVariable _SplitSpawnProjectileCount;
    FloatModifiableVariable _SplitDamageKeptPct;        ///< For each generation; 1 keeps all.
    std::vector<float> _ConcurrentProjectileArcAngles;  ///< See `Aiming::FanSetting`.
};

/// It turns towards another unit nearby.
class RedirectHitModifier final : public AHitModifier {
    REFLECTED(RedirectHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override { return IsOfKind<RedirectHitModifier>(other); }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {}; }

protected:
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    int _RedirectCount = 1;
    float _RedirectRange = 5;
    bool _CanRehit = false;  ///< Not for projectiles with `OnlyHitOnce`, which would fly through.
};

}  // namespace Entities
