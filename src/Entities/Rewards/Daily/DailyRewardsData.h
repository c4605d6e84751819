#pragma once

#include <array>

#include "Entities/Prelude.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

/// Days are numbered from 0, the first of the player's own week.
inline constexpr int DAYS_IN_PASS = 7;

/// What one day of the pass gives.
class RewardDayDefinition final : public SavedDefinition {
    REFLECTED(RewardDayDefinition);

public:
    Ref<ARewardGenerator> BasicReward;
    Ref<ARewardGenerator> PremiumReward;
};

/// The days of the pass, in order.
class DailyRewardTrackDefinition final : public SavedDefinition {
    REFLECTED(DailyRewardTrackDefinition);

public:
    std::vector<Ref<RewardDayDefinition>> Days;

private:
    void CheckLength(ContentCheck& check) const;
};

/// A flag for each day, saved as a list. Whatever the length of that list, there are seven.
struct DayFlags : std::array<bool, DAYS_IN_PASS> {
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;
};

/// One week of the pass, as the save keeps it beside the current one.
struct DailyWeek {
    REFLECTED_STRUCT(DailyWeek);

    std::string PassUid;
    UDateTime SavedWeek = DateTime::MIN;
    bool PremiumRewardsUnlocked = false;
    DayFlags BasicRewardClaimed{};
    DayFlags PremiumRewardClaimed{};
    DayFlags PlayerLoggedIn{};
};

/// The pass as it is saved. DailyRewardsManager changes it, and marks it dirty.
class DailyRewardsSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(DailyRewardsSO);

public:
    // The setters mark the object to be written at the end of the frame; the resets do not.
    void SetBasicRewardClaimed(int day, bool value) { Set(BasicRewardClaimed, day, value); }
    void SetPremiumRewardClaimed(int day, bool value) { Set(PremiumRewardClaimed, day, value); }
    void SetDayPlayerLoggedIn(int day, bool value) { Set(PlayerLoggedIn, day, value); }
    bool GetBasicRewardClaimed(int day) const { return BasicRewardClaimed.at(day); }
    bool GetPremiumRewardClaimed(int day) const { return PremiumRewardClaimed.at(day); }
    bool GetDayPlayerLoggedIn(int day) const { return PlayerLoggedIn.at(day); }
    void ResetBasicRewards() { BasicRewardClaimed = {}; }
    void ResetPremiumRewards() { PremiumRewardClaimed = {}; }
    void ResetDaysPlayerLoggedIn() { PlayerLoggedIn = {}; }
    /// Makes the other week the current one, and the current one the other.
    void SwapWeeks();

    std::string PassUid;
    UDateTime SavedWeek = DateTime::MIN;  ///< The local midnight at which this week began.
    DayOfWeek FirstDayOfWeek = DayOfWeek::Sunday;
    bool PremiumRewardsUnlocked = false;
    DayFlags BasicRewardClaimed{};
    DayFlags PremiumRewardClaimed{};
    DayFlags PlayerLoggedIn{};
    bool Unlocked = false;
    /// The week before a change of week, kept for a phone whose clock still stands in it: the player's other phone,
    /// whose clock is ahead, moved the save on to the next week while this one's week, paid perhaps, runs on.
    DailyWeek OtherWeek;

private:
    void Set(DayFlags& flags, int day, bool value);
};

class DailyRewardsDataVariable final : public APersistentVariableDirty<DailyRewardsSO> {
    REFLECTED(DailyRewardsDataVariable);
};

}  // namespace Entities
