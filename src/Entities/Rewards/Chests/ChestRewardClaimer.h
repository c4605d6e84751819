#pragma once

#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

class ClaimWindowContext;

/// A chest has been opened.
struct EventChestClaimed {
    Ref<Entities::ChestDefinition> ChestDefinition;
    Ref<IRewardInstance> Reward;  ///< As generated: the chests in it are still closed.
};

/// Opens one chest, whatever the reward's amount, and the chests in it. Their window is left to the claim's result.
class ChestRewardClaimer final : public ARewardClaimer<ChestRewardInstance> {
    REFLECTED(ChestRewardClaimer);

public:
    /// What it holds is authored, and stays.
    void Dispose() override {}
    /// The reward with its chests replaced by their content; each chest opened inside a multi reward is announced.
    static Ref<IRewardInstance> GetCompletelyUnpackedReward(Ref<IRewardInstance> reward);
    /// The same, with the chests found in multi rewards added to `opened` for the caller to announce.
    static Ref<IRewardInstance> GetCompletelyUnpackedReward(Ref<IRewardInstance> reward,
                                                            std::vector<EventChestClaimed>& opened);
    /// How a chest whose authors did not say otherwise is shown: a new summary and popup, and nothing else.
    static Ref<OpenWindowClaimMetaData> DefaultClaimMetaData() {
        return New<OpenWindowClaimMetaData>(ClaimWindowBehavior::ShowBoth);
    }

private:
    bool Claim(ChestRewardInstance& reward, ClaimResultContext& context) override;
    /// A gem core goes to its claim window when that is open; false when there is none to take it.
    bool TryShowInOpenGemCoreWindow(const ChestDefinition& chest, const Ref<ClaimWindowContext>& window) const;

    Ref<WindowDefinition> _GemCoreClaimWindowDefinition;
};

/// Reports opened chests.
class RewardsClaimingAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(RewardsClaimingAnalyticsModule);

public:
    static constexpr const char* EVENT_CHEST_CLAIMED = "chest_claimed";
    static constexpr const char* PARAM_CHEST_ID = "chest_id";

    void RegisterListeners() override {
        AAnalyticsModule::RegisterListeners();
        RegisterEventHandler(&RewardsClaimingAnalyticsModule::OnChestClaimed);
    }
    void OnChestClaimed(const EventChestClaimed& claimed);
};

}  // namespace Entities
