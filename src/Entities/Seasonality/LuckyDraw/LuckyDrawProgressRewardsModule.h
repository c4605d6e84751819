#pragma once

#include "Entities/Seasons/SeasonModule.h"

namespace Korrin {
class ARewardGenerator;
class IClaimMetaData;
}  // namespace Korrin

namespace Entities {

class LuckyDrawModule;

/// A milestone: what it pays once the season's draws reach it.
struct RewardEntry {
    REFLECTED_STRUCT(RewardEntry);

    int RequiredDraws() const { return _RequiredDraws; }
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }

    int _RequiredDraws = 0;
    Ref<ARewardGenerator> _RewardGenerator;
};

/// How many milestones, from the first, have been paid this season.
class LuckyDrawProgressRewardsData final : public ASeasonModuleSaveData {
    REFLECTED(LuckyDrawProgressRewardsData);

public:
    int ClaimedRewardsCount() const { return _claimedRewardsCount; }
    void SetClaimedRewardsCount(int count);

private:
    int _claimedRewardsCount = 0;
};

enum class ProgressRewardDisplayState { Locked, Claimable, Claimed };

/// Pays extra rewards as the season's lucky draws reach authored milestones. The milestones are kept in ascending
/// order of their draws, so the paid ones are always the first.
class LuckyDrawProgressRewardsModule final : public UniqueSeasonModule {
    REFLECTED(LuckyDrawProgressRewardsModule);

public:
    void Initialize() override;
    void Terminate() override;

    int DrawCount() const;
    int ClaimedRewardsCount() const;
    const std::vector<RewardEntry>& Rewards() const { return _Rewards; }
    /// 0 without milestones.
    int MaxRequiredDraws() const;
    ProgressRewardDisplayState GetRewardState(int index) const;
    bool HasClaimableRewards() const;
    /// Each milestone owns an equal share of the bar, however far apart they lie.
    float ProgressBarValue() const;
    LuckyDrawProgressRewardsData* SaveData() const { return GetOrCreateSaveData<LuckyDrawProgressRewardsData>(); }

    /// Pays every milestone reached and not yet paid, in one claim. False when there was none, or the claim was
    /// refused, which leaves them to be claimed again.
    bool ClaimAllRewards(Ref<IClaimMetaData> claimMetaData = nullptr);

private:
    void OnLuckyDrawModuleChanged(SeasonInstance*, ASeasonModule*) { DispatchStateChanged(); }

    std::vector<RewardEntry> _Rewards;
    Weak<LuckyDrawModule> _luckyDraw;
};

}  // namespace Entities
