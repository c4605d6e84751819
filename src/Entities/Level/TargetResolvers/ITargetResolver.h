#pragma once

#include <functional>

#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Prelude.h"

namespace Entities {

class EnemyController;
class IUnit;
class RunInstance;

/// A weapon's own test of a candidate. An empty one accepts all.
using TargetFilter = std::function<bool(IUnit&)>;

/// Decides which unit an attachment attacks.
class ITargetResolver : public virtual Object {
    REFLECTED(ITargetResolver);

public:
    virtual void Initialize(RunInstance& run, AAttachmentController<>& owner) = 0;
    virtual void Terminate() = 0;
    /// Null when there is no candidate.
    virtual IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) = 0;
    virtual void HandleTargetFiredAt(RunInstance& run, AAttachmentController<>& owner, IUnit& target) = 0;
    virtual void HandleBurstEnded(RunInstance& run, AAttachmentController<>& owner) = 0;
    virtual bool IsReadyToDisplayAimPreview() const = 0;
    virtual bool ShouldRotateTowardsTargetInstantly() const = 0;
    /// The same described fields, and fresh state.
    Ref<ITargetResolver> GetCopy() const;
};

/// What every kind does unless it says otherwise: nothing, and no aim preview.
class ATargetResolver : public ITargetResolver {
    REFLECTED(ATargetResolver);

public:
    void Initialize(RunInstance& run, AAttachmentController<>& owner) override {}
    void Terminate() override {}
    void HandleTargetFiredAt(RunInstance& run, AAttachmentController<>& owner, IUnit& target) override {}
    void HandleBurstEnded(RunInstance& run, AAttachmentController<>& owner) override {}
    bool IsReadyToDisplayAimPreview() const override { return false; }
    bool ShouldRotateTowardsTargetInstantly() const override { return false; }

protected:
    /// Alive, targetable and accepted.
    static bool IsCandidate(EnemyController& enemy, const TargetFilter& filter);
};

}  // namespace Entities
