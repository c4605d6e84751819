#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

/// The kind of definition by which code recognises a claim window.
class ClaimWindowDefinition final : public WindowDefinition {
    REFLECTED(ClaimWindowDefinition);
};

/// A reward that has been claimed silently, for a window to show. One authored with a window has no claim result, so
/// that the window shows nothing.
class ClaimWindowContext : public IClaimWindowContext {
    REFLECTED(ClaimWindowContext);

public:
    ClaimWindowContext() : _MetaData(New<OpenWindowClaimMetaData>()) {}
    /// Without metadata it shows a summary.
    ClaimWindowContext(Ref<IRewardInstance> reward, Ref<ClaimResultContext> claimContext,
                       Ref<OpenWindowClaimMetaData> metaData = nullptr);

    const Ref<IRewardInstance>& Reward() const { return _Reward; }
    /// A context authored with no metadata shows a summary.
    OpenWindowClaimMetaData& MetaData() const;
    Ref<IClaimMetaData> GetMetaData() const override { return &MetaData(); }

    Ref<ClaimResultContext> ClaimContext;  ///< The window plays it as it closes.

private:
    Ref<IRewardInstance> _Reward;
    mutable Ref<OpenWindowClaimMetaData> _MetaData;
};

/// Queues a claim window when the result that it is part of is played, as soon as no other claim window is open.
class DelayedWindowClaimResultContextPart final : public AClaimResultContextPart {
public:
    explicit DelayedWindowClaimResultContextPart(Ref<ClaimWindowContext> context) : _context(std::move(context)) {}

    const Ref<ClaimWindowContext>& GetClaimWindowContext() const { return _context; }
    bool TryMerge(const AClaimResultContextPart&) override { return false; }
    void PerformVisualClaim(const SceneObject&) override { OpenClaimWindowWhenReady(); }
    void PerformVisualClaim(Vector3) override { OpenClaimWindowWhenReady(); }
    /// Nobody waits for it: it ends once the window is queued.
    Task<> OpenClaimWindowWhenReady();

private:
    Ref<ClaimWindowContext> _context;
};

}  // namespace Entities
