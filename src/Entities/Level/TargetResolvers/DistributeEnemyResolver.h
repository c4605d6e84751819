#pragma once

#include "Entities/Level/TargetResolvers/ITargetResolver.h"

namespace Entities {

/// Gives each shot of a burst to another enemy, for as long as there are others.
class DistributeEnemyResolver final : public ATargetResolver {
    REFLECTED(DistributeEnemyResolver);

public:
    enum class TargetPriorityOrdering { Closest = 0, Furthest = 1, ClosestByAngle = 2 };

    /// Room for a burst's shots from the start, so that a burst does not grow the record.
    DistributeEnemyResolver() { _hitEnemies.reserve(16); }

    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;
    void HandleTargetFiredAt(RunInstance& run, AAttachmentController<>& owner, IUnit& target) override;
    void HandleBurstEnded(RunInstance& run, AAttachmentController<>& owner) override { _hitEnemies.clear(); }

private:
    /// Rays are dear, so a sight line is only looked along when the ordering asks, best target first; and the angle
    /// is only worked out for the ordering by angle.
    struct PotentialTarget {
        float Key(TargetPriorityOrdering ordering) const;

        IUnit* Target = nullptr;
        bool WasHit = false;
        float SqrDistance = 0;
        float AngularDistance = 0;  ///< Degrees away from the aim.
        std::optional<bool> HasLineOfSight;
    };

    bool _RequireLineOfSight = true;  ///< When ordering by angle, enemies that hide behind others come last.
    TargetPriorityOrdering _InitialOrdering = TargetPriorityOrdering::Closest;
    TargetPriorityOrdering _OrderingDuringBurst = TargetPriorityOrdering::ClosestByAngle;

    std::vector<Weak<IUnit>> _hitEnemies;
    std::vector<PotentialTarget> _potentialTargets;  ///< Kept between queries for its capacity only.
};

}  // namespace Entities
