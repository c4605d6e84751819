#pragma once

#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"

namespace Entities {

struct RunEndedEvent;
inline namespace Seasonality {
class SeasonalityManager;
}  // namespace Seasonality

inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

/// Points for every run that ends, and more for its stars.
class RunEndedPointsListener final : public ABattlePassPointsListener {
    REFLECTED(RunEndedPointsListener);

public:
    void Initialize() override;
    void Terminate() override;
    Ref<ABattlePassPointsListener> GetCopy() const override;

private:
    void OnRunEnded(const RunEndedEvent& ended);

    int _PointsPerRun = 10;
    int _PointsPerStar = 0;
};

/// Multiplies the points of chosen passes of its season while its own frame runs.
class BattlePassPointsMultiplierSeasonModule final : public TimedSeasonModule {
    REFLECTED(BattlePassPointsMultiplierSeasonModule);

public:
    int PointsMultiplier() const { return _PointsMultiplier; }
    /// Sets or takes away its factor on the passes it names.
    void OnStateChanged(bool isActive) override;

private:
    int _PointsMultiplier = 5;
    std::vector<Ref<SeasonModuleID>> _BattlePassModuleIDs;
};

}  // namespace BattlePass

inline namespace MultiBattlePass {

/// The active pass of a multi pass, saved under "ProgressPoints" as older saves have it.
class MultiBattlePassSeasonModuleSaveData final : public ASeasonModuleSaveData {
    REFLECTED(MultiBattlePassSeasonModuleSaveData);

public:
    const Ref<SeasonModuleID>& CurrentActiveBattlePassModule() const { return _currentActiveBattlePassModule; }
    void SetCurrentActiveBattlePassModule(Ref<SeasonModuleID> id);

private:
    Ref<SeasonModuleID> _currentActiveBattlePassModule;
};

/// Several passes in one season, of which only the active one earns points. It starts after the passes.
class MultiBattlePassSeasonModule final : public UniqueSeasonModule {
    REFLECTED(MultiBattlePassSeasonModule);

public:
    int InitPriority() const override { return 1000; }
    void Initialize() override;

    void SetActiveBattlePassModule(const Ref<SeasonModuleID>& id);
    Ref<SeasonModuleID> GetActiveBattlePassModule() const;
    void SetDisplayedBattlePassModule(const Ref<SeasonModuleID>& id) {
        SignalOnDisplayedPassChanged.Dispatch(id.Get());
    }
    /// Those of the listed ids that the season has.
    std::vector<BattlePassSeasonModule*> GetBattlePassModules() const;
    const std::vector<Ref<SeasonModuleID>>& BattlePassModules() const { return _BattlePassModules; }
    bool HasUnclaimedRewards() const;
    MultiBattlePassSeasonModuleSaveData* SaveData() const {
        return GetOrCreateSaveData<MultiBattlePassSeasonModuleSaveData>();
    }

    Signal<SeasonModuleID*> SignalOnActivePassChanged;
    Signal<SeasonModuleID*> SignalOnDisplayedPassChanged;

private:
    std::vector<Ref<SeasonModuleID>> _BattlePassModules;
};

}  // namespace MultiBattlePass

inline namespace BattlePass {
inline namespace Rewards {

/// Unlocks one track of the running pass of an id: what a track offer pays. The pass shows it, so claim windows do
/// not.
class BattlePassRewardInstance final : public ARewardInstance, public IHiddenRewardInstance {
    REFLECTED(BattlePassRewardInstance);

public:
    BattlePassRewardInstance() = default;
    BattlePassRewardInstance(Ref<SeasonModuleID> pass, Ref<BattlePassTrackDefinition> track)
        : _BattlePassID(std::move(pass)), _Track(std::move(track)) {}

    const Ref<SeasonModuleID>& BattlePassID() const { return _BattlePassID; }
    const Ref<BattlePassTrackDefinition>& Track() const { return _Track; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<SeasonModuleID> _BattlePassID;
    Ref<BattlePassTrackDefinition> _Track;
};

class BattlePassRewardDefinition final : public ARewardPreset {
    REFLECTED(BattlePassRewardDefinition);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<SeasonModuleID> _BattlePassID;
    Ref<BattlePassTrackDefinition> _Track;
};

/// Unlocks the track; refuses a track that is unlocked already, and a pass that does not run.
class BattlePassRewardClaimer final : public ARewardClaimer<BattlePassRewardInstance> {
    REFLECTED(BattlePassRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    bool CanClaim(const BattlePassRewardInstance& reward) const override;
    bool Claim(BattlePassRewardInstance& reward, ClaimResultContext& context) override;
};

}  // namespace Rewards

/// Holds while the running pass of an id has the track unlocked.
class BattlePassUnlockedRequirement final : public ABoolRequirement {
    REFLECTED(BattlePassUnlockedRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    /// False until the season service and a running pass of the id are known.
    bool GetValue() const override;

private:
    void RefreshState();
    void OnSeasonStateChanged(SeasonInstance* season, SeasonState state) { RefreshState(); }
    void OnTrackUnlocked(BattlePassTrackDefinition* track);
    void FollowPass(BattlePassSeasonModule* pass);

    Ref<SeasonModuleID> _BattlePassID;
    Ref<BattlePassTrackDefinition> _BattlePassTrack;
    Weak<SeasonalityManager> _seasonalityManager;
    Weak<BattlePassSeasonModule> _module;
};

/// Reports the pass's claims, skips and bank claims.
class BattlePassAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(BattlePassAnalyticsModule);

public:
    static constexpr const char* EVENT_BP_REWARD_CLAIMED = "bp_reward_claimed";
    static constexpr const char* EVENT_BP_TIER_SKIPPED = "bp_tier_skipped";
    static constexpr const char* EVENT_BP_BB_CLAIMED = "bp_bb_claimed";
    static constexpr const char* PARAM_BATTLE_PASS_SEASON = "season_name";
    static constexpr const char* PARAM_BATTLE_PASS_TRACK = "bp_track";
    static constexpr const char* PARAM_BATTLE_PASS_TYPE = "bp_type";
    static constexpr const char* PARAM_BATTLE_PASS_TIER = "bp_tier";
    static constexpr const char* PARAM_BATTLE_PASS_TIER_OLD = "bp_tier_old";
    static constexpr const char* PARAM_BATTLE_PASS_TIER_NEW = "bp_tier_new";
    static constexpr const char* PARAM_BATTLE_PASS_CLAIM_TYPE = "claim_type";

    /// ["free","premium"]: the tracks' ids as they are.
    static std::string GetTrackJson(const std::vector<Ref<BattlePassTrackDefinition>>& tracks);
    void RegisterListeners() override;

private:
    void OnRewardClaimed(const BattlePassRewardClaimedEvent& claimed);
    void OnTierSkipped(const BattlePassTierSkippedEvent& skipped);
    void OnBankClaimed(const BattlePassBonusBankClaimedEvent& claimed);
};

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
