/*
 * Pays out milestone rewards as the season's draws add up. The draw count is read live from the
 * LuckyDrawModule, while the only number saved here is how many milestones from the front of the
 * list are paid; states, bar value and claims are worked out from these two. A change in the draw
 * module is passed on as a change of this one, so its listeners learn of new draws. A claim
 * generates the rewards first and moves the saved count only once the claimer has accepted them.
 */
#include "Entities/Seasonality/LuckyDraw/LuckyDrawProgressRewardsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Entities {

REFLECT_STRUCT(RewardEntry) {
    // Zero is allowed: such a milestone is reached before the first draw.
    FIELD(_RequiredDraws).Json("d").Min(0);
    FIELD(_RewardGenerator).Json("r");
}

REFLECT(LuckyDrawProgressRewardsData, ASeasonModuleSaveData) {
    type.JsonName("LuckyDrawProgressRewardsData");
    FIELD(_claimedRewardsCount).Json("claimedCount");
}

REFLECT(LuckyDrawProgressRewardsModule, UniqueSeasonModule) {
    type.JsonName("LuckyDrawProgressRewardsModule");
    FIELD(_Rewards);
}

void LuckyDrawProgressRewardsData::SetClaimedRewardsCount(int count) {
    // The comparison sees the old count, as exchange stores the new one first. Setting the same
    // count again therefore marks nothing for saving.
    if (std::exchange(_claimedRewardsCount, count) != count) SetDirty(DirtyFlag::OnApplicationPause);
}

void LuckyDrawProgressRewardsModule::Initialize() {
    UniqueSeasonModule::Initialize();
    // Stays null when no lucky draw module is found; the draw count then reads as zero and
    // ClaimAllRewards pays nothing.
    _luckyDraw = TryGetModule<LuckyDrawModule>();
    if (_luckyDraw)
        _luckyDraw->StateChanged.AddListener(this, &LuckyDrawProgressRewardsModule::OnLuckyDrawModuleChanged);
}

void LuckyDrawProgressRewardsModule::Terminate() {
    UniqueSeasonModule::Terminate();
    if (_luckyDraw) {
        _luckyDraw->StateChanged.RemoveListener(this, &LuckyDrawProgressRewardsModule::OnLuckyDrawModuleChanged);
    }
    _luckyDraw = nullptr;
}

int LuckyDrawProgressRewardsModule::DrawCount() const {
    return _luckyDraw ? _luckyDraw->DrawCount() : 0;
}

int LuckyDrawProgressRewardsModule::ClaimedRewardsCount() const {
    // Null means that nothing has been saved yet, which counts as no milestone paid.
    const auto* data = TryGetSaveData<LuckyDrawProgressRewardsData>();
    return data ? data->ClaimedRewardsCount() : 0;
}

int LuckyDrawProgressRewardsModule::MaxRequiredDraws() const {
    // Goes through the whole list instead of taking the last entry, so the answer also holds for
    // milestones out of order.
    int most = 0;
    for (const RewardEntry& entry : _Rewards) most = std::max(most, entry.RequiredDraws());
    return most;
}

ProgressRewardDisplayState LuckyDrawProgressRewardsModule::GetRewardState(int index) const {
    // The paid count is checked first, so a paid milestone stays Claimed whatever the draw count
    // says. With requirements 5, 10 and 20, one paid and 12 draws, the states are Claimed,
    // Claimable and Locked. An index past the end is Locked.
    if (index < ClaimedRewardsCount()) return ProgressRewardDisplayState::Claimed;
    const bool reached = index >= 0 && index < std::ssize(_Rewards) && DrawCount() >= _Rewards[index].RequiredDraws();
    return reached ? ProgressRewardDisplayState::Claimable : ProgressRewardDisplayState::Locked;
}

bool LuckyDrawProgressRewardsModule::HasClaimableRewards() const {
    for (int i = 0; i < std::ssize(_Rewards); ++i) {
        if (GetRewardState(i) == ProgressRewardDisplayState::Claimable) return true;
    }
    return false;
}

float LuckyDrawProgressRewardsModule::ProgressBarValue() const {
    if (_Rewards.empty()) return 0;
    const float share = 1.0f / static_cast<float>(_Rewards.size());
    const int draws = DrawCount();
    float value = 0;
    int previous = 0;
    // Reached milestones add a full share, and the first one not reached adds its part and ends
    // the walk. With requirements 10, 30, 50 and 100 and 40 draws, two shares give 0.5, and 10 of
    // the 20 draws from 30 to 50 give half of 0.25 more: 0.625.
    for (const RewardEntry& entry : _Rewards) {
        if (draws >= entry.RequiredDraws()) {
            value += share;
            previous = entry.RequiredDraws();
            continue;
        }
        const int span = entry.RequiredDraws() - previous;
        const float within = span == 0 ? 0 : static_cast<float>(draws - previous) / static_cast<float>(span);
        value += share * std::clamp(within, 0.0f, 1.0f);
        break;
    }
    return value;
}

bool LuckyDrawProgressRewardsModule::ClaimAllRewards(Ref<IClaimMetaData> claimMetaData) {
    if (!_luckyDraw) return false;
    const int claimed = ClaimedRewardsCount();
    const int draws = DrawCount();
    RewardList rewards;
    // Becomes the new paid count. With requirements 5, 10 and 20, one paid and 12 draws, the walk
    // takes index 1, stops at index 2 and leaves this at 2.
    int reached = claimed;
    // The count says how many milestones from the start were paid, so the walk stops at the first one not reached:
    // a list authored out of order pays no milestone ahead of its turn, which the count would then misname.
    for (int i = claimed; i < std::ssize(_Rewards) && _Rewards[i].RequiredDraws() <= draws; ++i) {
        if (_Rewards[i].RewardGenerator()) {
            if (Ref<IRewardInstance> reward = _Rewards[i].RewardGenerator()->GenerateReward(true)) {
                rewards.push_back(reward);
            }
        }
        // Moves on even when the milestone generated nothing, so that an empty one does not block
        // those behind it.
        reached = i + 1;
    }
    if (reached == claimed) return false;
    if (rewards.empty()) {
        // Milestones that pay nothing are passed without a claim, and the views learn that they are done.
        if (LuckyDrawProgressRewardsData* data = SaveData()) data->SetClaimedRewardsCount(reached);
        DispatchStateChanged();
        return false;
    }
    // Several rewards are wrapped into one, so that a single answer from the claimer decides about
    // all the milestones together.
    const Ref<IRewardInstance> reward = rewards.size() == 1 ? rewards.front() : New<MultiRewardInstance>(rewards);
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer || !claimer->TryClaim(*reward, claimMetaData ? claimMetaData : New<OpenWindowClaimMetaData>(), true))
        return false;
    // Only now: a refused claim leaves the milestones to be claimed again.
    if (LuckyDrawProgressRewardsData* data = SaveData()) data->SetClaimedRewardsCount(reached);
    // Comes after the count is stored, so that listeners asking for the states already find the
    // milestones claimed.
    DispatchStateChanged();
    return true;
}

}  // namespace Entities
