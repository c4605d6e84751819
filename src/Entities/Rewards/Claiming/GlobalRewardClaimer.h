#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"

namespace Korrin {
class ARewardGenerator;
}

namespace Entities {

/// Gives every reward of the game: silently, with a fly-in, or with a window. It is registered under its own class too.
class GlobalRewardClaimer final : public ALoadableServiceManager<IGlobalRewardClaimer>, public IGlobalRewardClaimer {
    REFLECTED(GlobalRewardClaimer);

public:
    const Ref<WindowDefinition>& DefaultClaimWindow() const { return _DefaultClaimWindow; }
    /// Asked in this order.
    const std::vector<Ref<IRewardClaimer>>& Claimers() const { return _Claimers; }

    bool CanBeFullyClaimed(IRewardInstance& reward) const override;
    SilentClaim TryClaimSilently(IRewardInstance& reward, bool requireClaimAll = true) override;
    bool TryClaim(IRewardInstance& reward, const Ref<IClaimMetaData>& claimMetaData,
                  bool requireClaimAll = true) override;
    /// What could be claimed flies in, even if the rest could not.
    bool TryClaim(IRewardInstance& reward, const VisualSourcePosition& source, bool requireClaimAll = true);
    /// The same from the middle of the screen.
    bool TryClaim(IRewardInstance& reward, bool requireClaimAll) {
        return TryClaim(reward, VisualSourcePosition(), requireClaimAll);
    }
    /// A claim that is refused outright opens no window.
    bool TryClaimWithWindow(IRewardInstance& reward, Ref<OpenWindowClaimMetaData> metaData = nullptr,
                            bool requireClaimAll = true);

    void PerformVisualClaim(ClaimResultContext& context, const VisualSourcePosition& source = {}) override;
    void OpenClaimWindow(Ref<IClaimWindowContext> context) override;
    void OpenClaimWindow(Ref<IClaimWindowContext> context, Ref<WindowDefinition> window);

    // For debug tools. They claim a copy.
    void DebugClaim(ARewardGenerator& generator, const Ref<IClaimMetaData>& metaData);
    void DebugClaim(const IRewardInstance& reward, const Ref<IClaimMetaData>& metaData);

    Ref<MultiRewardClaimer> MultiRewardSilentClaimer;
    /// After every claim that was not refused outright: the reward, the success, and the result.
    Signal<Ref<IRewardInstance>, bool, Ref<ClaimResultContext>> RewardClaimedSignal;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    using ABaseService<>::RegisterService;
    using ABaseService<>::UnregisterService;
    void RegisterService() override;
    void UnregisterService() override;
    Ref<WindowDefinition> WindowFor(const OpenWindowClaimMetaData& metaData) const;

    Ref<WindowDefinition> _DefaultClaimWindow;
    Ref<WindowDefinition> _DefaultSimpleOverlayClaimWindow;
    std::vector<Ref<IRewardClaimer>> _Claimers;  ///< Asked in this order.
    std::string _ClaimSound;
};

}  // namespace Entities
