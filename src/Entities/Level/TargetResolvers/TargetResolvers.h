#pragma once

#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Entities/Level/Units/Effects/AEffectData.h"

namespace Entities {
class EnemyController;

/// Picks the enemy with the lowest key; among equals, the one that came first.
class AOrderedEnemyResolver : public ATargetResolver {
public:
    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;

private:
    virtual float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const = 0;
};

/// The nearest enemy.
class ClosestEnemyResolver final : public AOrderedEnemyResolver {
    REFLECTED(ClosestEnemyResolver);

    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// The furthest enemy.
class FurthestEnemyResolver final : public AOrderedEnemyResolver {
    REFLECTED(FurthestEnemyResolver);

    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// The enemy that is nearest along one axis.
class ClosestEnemyOnAxisResolver final : public AOrderedEnemyResolver {
    REFLECTED(ClosestEnemyOnAxisResolver);

public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis AxisToCheck = Axis::Z;

    /// None along an axis that is none of the three.
    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;

private:
    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// The nearest enemy, except that a higher class, or a ranged weapon, outweighs any distance in the arena.
class ClosestPriorityEnemyResolver final : public AOrderedEnemyResolver {
    REFLECTED(ClosestPriorityEnemyResolver);

public:
    /// What one step of class priority adds to the key, in squared distance.
    static constexpr float TARGET_PRIORITY_BASE = -1000;
    /// Declared beside it and not part of the key, where a ranged weapon weighs a whole step.
    static constexpr float RANGED_TARGET_PRIORITY = -100;

private:
    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// The enemy with the most health.
class StrongestEnemyResolver final : public AOrderedEnemyResolver {
    REFLECTED(StrongestEnemyResolver);

    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// The enemy with the smallest share of its health left.
class WeakestEnemyResolver final : public AOrderedEnemyResolver {
    REFLECTED(WeakestEnemyResolver);

    float KeyOf(EnemyController& enemy, Vector3 ownerPosition) const override;
};

/// Any enemy.
class RandomEnemyResolver final : public ATargetResolver {
    REFLECTED(RandomEnemyResolver);

public:
    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;
};

/// Any enemy that has a status effect, or any that lacks it.
class RandomEnemyWithEffectResolver final : public ATargetResolver {
    REFLECTED(RandomEnemyWithEffectResolver);

public:
    enum class EffectRule { PreferWith = 0, PreferWithout = 1, OnlyWith = 2, OnlyWithout = 3 };

    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;

private:
    Ref<AEffectTypeDefinition<>> _EffectType;
    EffectRule _EffectRule = EffectRule::PreferWith;
};

/// The base, for enemies.
class PlayerTargetResolver final : public ATargetResolver {
    REFLECTED(PlayerTargetResolver);

public:
    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;
};

}  // namespace Entities
