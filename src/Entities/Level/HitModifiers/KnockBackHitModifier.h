#pragma once

#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Modifiers/VariableOwners.h"

namespace Entities {

class ATargetModifier;
class EnemyClassDefinition;
class EnemyController;

/// Which way a hit pushes. Only `ProjectileDirection` and `UpDirection`, which is up the road, push at all.
enum class KnockBackMode {
    None,
    ProjectileDirection,
    TargetDirection,
    RandomDirection,
    ExplosionAtProjectile,
    ExplosionAtTarget,
    UpDirection,
    DownDirection,
    LeftDirection,
    RightDirection
};

/// By chance, pushes the enemy that was hit, less its resistance.
class KnockBackHitModifier final : public AHitModifier,
                                   public IKnockBackChanceVariableOwner,
                                   public IKnockBackForceMultiplierVariableOwner {
    REFLECTED(KnockBackHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    bool IsConflictingWith(const AHitModifier& other) const override { return IsOfKind<KnockBackHitModifier>(other); }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    FloatModifiableVariable& KnockBackChance() override { return _KnockBackChance; }
    FloatModifiableVariable& KnockBackForceMultiplier() override { return _KnockBackForceMultiplier; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

protected:
    /// Its target modifier, mode, knockable classes and force; not its chance or multiplier.
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    bool IsKnockable(const EnemyController& enemy) const;
    /// Zero when it does not push.
    Vector3 DirectionOf(const AttackInfo& attack) const;

    FloatModifiableVariable _KnockBackChance{0.2f};
    FloatModifiableVariable _KnockBackForceMultiplier{1};
    KnockBackMode _Mode = KnockBackMode::ExplosionAtProjectile;
    std::vector<Ref<EnemyClassDefinition>> _KnockableEnemies;  ///< Without any, the default class.
    float _Force = 10;
    Ref<ATargetModifier> _TargetModifier;  ///< Carried along; only the unit that was hit is pushed.
};

}  // namespace Entities
