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
    const Ref<ARewardGenerator>& BasicReward() const { return _BasicReward; }
    const Ref<ARewardGenerator>& PremiumReward() const { return _PremiumReward; }

private:
    Ref<ARewardGenerator> _BasicReward;
    Ref<ARewardGenerator> _PremiumReward;
};

/// The days of the pass, in order.
class DailyRewardTrackDefinition final : public SavedDefinition {
    REFLECTED(DailyRewardTrackDefinition);

public:
    /// Entry i serves day i.
    const std::vector<Ref<RewardDayDefinition>>& Days() const { return _Days; }

private:
    void CheckLength(ContentCheck& check) const;

    std::vector<Ref<RewardDayDefinition>> _Days;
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
    void SetBasicRewardClaimed(int day, bool value) { Set(_daysBasicRewardClaimed, day, value); }
    void SetPremiumRewardClaimed(int day, bool value) { Set(_daysPremiumRewardClaimed, day, value); }
    void SetDayPlayerLoggedIn(int day, bool value) { Set(_daysPlayerLoggedIn, day, value); }
    bool GetBasicRewardClaimed(int day) const { return _daysBasicRewardClaimed.at(day); }
    bool GetPremiumRewardClaimed(int day) const { return _daysPremiumRewardClaimed.at(day); }
    bool GetDayPlayerLoggedIn(int day) const { return _daysPlayerLoggedIn.at(day); }
    void ResetBasicRewards() { _daysBasicRewardClaimed = {}; }
    void ResetPremiumRewards() { _daysPremiumRewardClaimed = {}; }
    void ResetDaysPlayerLoggedIn() { _daysPlayerLoggedIn = {}; }

    /// None before the first week.
    const std::string& PassUid() const { return _passUid; }
    void SetPassUid(std::string passUid) { Store(_passUid, std::move(passUid)); }
    /// The local midnight at which this week began; the earliest date before the first week.
    const UDateTime& SavedWeek() const { return _savedWeek; }
    void SetSavedWeek(UDateTime week) { Store(_savedWeek, week); }
    DayOfWeek FirstDayOfWeek() const { return _firstDayOfWeek; }
    void SetFirstDayOfWeek(DayOfWeek day) { Store(_firstDayOfWeek, day); }
    bool PremiumRewardsUnlocked() const { return _premiumRewardsUnlocked; }
    void SetPremiumRewardsUnlocked(bool unlocked) { Store(_premiumRewardsUnlocked, unlocked); }
    /// Once unlocked, the pass stays so.
    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked) { Store(_unlocked, unlocked); }
    /// Marks the object to be written at the end of the frame. It changes nothing.
    void ClearCurrentData() { SetDirty(DirtyFlag::OnEndOfFrame); }

    /// The week before a change of week, kept for a phone whose clock still stands in it: the player's other phone,
    /// whose clock is ahead, moved the save on to the next week while this one's week, paid perhaps, runs on.
    const DailyWeek& OtherWeek() const { return _otherWeek; }
    /// Makes the other week the current one, and the current one the other.
    void SwapWeeks();

private:
    void Set(DayFlags& flags, int day, bool value);
    template <class T>
    void Store(T& field, T value) {
        field = std::move(value);
        ClearCurrentData();
    }

    std::string _passUid;
    UDateTime _savedWeek = DateTime::MIN;
    DayOfWeek _firstDayOfWeek = DayOfWeek::Sunday;
    bool _premiumRewardsUnlocked = false;
    DayFlags _daysBasicRewardClaimed{};
    DayFlags _daysPremiumRewardClaimed{};
    DayFlags _daysPlayerLoggedIn{};
    bool _unlocked = false;
    DailyWeek _otherWeek;
};

class DailyRewardsDataVariable final : public APersistentVariableDirty<DailyRewardsSO> {
    REFLECTED(DailyRewardsDataVariable);
};

}  // namespace Entities
