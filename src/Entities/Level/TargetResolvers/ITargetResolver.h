#pragma once

#include <functional>

#include "Entities/Prelude.h"

namespace Entities {

class AAttachmentController;
class EnemyController;
class IUnit;
class RunInstance;

/// A weapon's own test of a candidate. An empty one accepts all.
using TargetFilter = std::function<bool(IUnit&)>;

/// Decides which unit an attachment attacks.
class ITargetResolver : public virtual Object {
    REFLECTED(ITargetResolver);

public:
    virtual void Initialize(RunInstance& run, AAttachmentController& owner) {}
    virtual void Terminate() {}
    /// Null when there is no candidate.
    virtual IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController& owner, const TargetFilter& filter) = 0;
    virtual void HandleTargetFiredAt(RunInstance& run, AAttachmentController& owner, IUnit& target) {}
    virtual void HandleBurstEnded(RunInstance& run, AAttachmentController& owner) {}
    virtual bool IsReadyToDisplayAimPreview() const { return false; }
    virtual bool ShouldRotateTowardsTargetInstantly() const { return false; }
    /// The same described fields, and fresh state.
    Ref<ITargetResolver> GetCopy() const;

protected:
    /// Alive, targetable and accepted.
    static bool IsCandidate(EnemyController& enemy, const TargetFilter& filter);
};

}  // namespace Entities
