#pragma once

#include "Entities/Level/TargetResolvers/ITargetResolver.h"

namespace Entities {

/// Gives each shot of a burst to another enemy, for as long as there are others.
class DistributeEnemyResolver final : public ATargetResolver {
    REFLECTED(DistributeEnemyResolver);

public:
    enum class TargetPriorityOrdering { Closest, Furthest, ClosestByAngle };

    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController& owner, const TargetFilter& filter) override;
    void HandleTargetFiredAt(RunInstance& run, AAttachmentController& owner, IUnit& target) override;
    void HandleBurstEnded(RunInstance& run, AAttachmentController& owner) override { _hitEnemies.clear(); }

private:
    struct PotentialTarget {
        IUnit* Target = nullptr;
        bool WasHit = false;
        float Key = 0;
    };

    bool _RequireLineOfSight = true;  ///< When ordering by angle, enemies that hide behind others come last.
    TargetPriorityOrdering _InitialOrdering = TargetPriorityOrdering::Closest;
    TargetPriorityOrdering _OrderingDuringBurst = TargetPriorityOrdering::ClosestByAngle;

    std::vector<Weak<IUnit>> _hitEnemies;
    std::vector<PotentialTarget> _potentialTargets;  ///< Kept between queries for its capacity only.
};

}  // namespace Entities
