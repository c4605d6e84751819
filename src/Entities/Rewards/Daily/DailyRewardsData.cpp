/*
 * Registers the daily pass's types for loading and saving, and moves flags and weeks within the
 * save. DailyRewardsSO keeps the current week in its own fields and one more in _otherWeek;
 * SwapWeeks exchanges the two. DayFlags reads and writes itself as a plain list of booleans, so
 * the length of a saved list need not match the array.
 */
#include "Entities/Rewards/Daily/DailyRewardsData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(RewardDayDefinition, SavedDefinition) {
    FIELD(_BasicReward).Required();
    FIELD(_PremiumReward).Required();
}

REFLECT(DailyRewardTrackDefinition, SavedDefinition) {
    type.Check(&DailyRewardTrackDefinition::CheckLength);
    FIELD(_Days);
}

REFLECT_STRUCT(DailyWeek) {
    FIELD(PassUid).Json("passUid");
    FIELD(SavedWeek).Json("week");
    FIELD(PremiumRewardsUnlocked).Json("premiumUnlocked");
    FIELD(BasicRewardClaimed).Json("basicClaimed");
    FIELD(PremiumRewardClaimed).Json("premiumClaimed");
    FIELD(PlayerLoggedIn).Json("loginDays");
}

REFLECT(DailyRewardsSO, APersistentVariableSaveObjectDirty) {
    FIELD(_passUid).Json("passUid");
    FIELD(_savedWeek).Json("week");
    FIELD(_firstDayOfWeek).Json("startDay");
    FIELD(_premiumRewardsUnlocked).Json("premiumUnlocked");
    FIELD(_daysBasicRewardClaimed).Json("basicClaimed");
    FIELD(_daysPremiumRewardClaimed).Json("premiumClaimed");
    FIELD(_daysPlayerLoggedIn).Json("loginDays");
    FIELD(_unlocked).Json("unlocked");
    FIELD(_otherWeek).Json("otherWeek");
}

REFLECT(DailyRewardsDataVariable, APersistentVariableDirty) {}

void DailyRewardsSO::Set(DayFlags& flags, int day, bool value) {
    // A day outside 0 to 6 throws here, before anything is changed or marked for writing.
    flags.at(day) = value;
    ClearCurrentData();
}

// The first weekday and the unlocked flag stay put, since they hold for both weeks. A new field
// that belongs to one week must be added to DailyWeek and swapped here too.
void DailyRewardsSO::SwapWeeks() {
    std::swap(_passUid, _otherWeek.PassUid);
    std::swap(_savedWeek, _otherWeek.SavedWeek);
    std::swap(_premiumRewardsUnlocked, _otherWeek.PremiumRewardsUnlocked);
    std::swap(_daysBasicRewardClaimed, _otherWeek.BasicRewardClaimed);
    std::swap(_daysPremiumRewardClaimed, _otherWeek.PremiumRewardClaimed);
    std::swap(_daysPlayerLoggedIn, _otherWeek.PlayerLoggedIn);
    ClearCurrentData();
}

void DayFlags::ReadFrom(const Json& node, Reader& reader) {
    std::vector<bool> flags;
    CodecOf<std::vector<bool>>().Read(node, &flags, reader);
    // Three saved flags gain four false ones and ten are cut to seven, so the copy fills the array
    // exactly.
    flags.resize(size());
    std::copy(flags.begin(), flags.end(), begin());
}

Json DayFlags::WriteTo(Writer& writer) const {
    const std::vector<bool> flags(begin(), end());
    return CodecOf<std::vector<bool>>().Write(&flags, writer);
}

void DailyRewardTrackDefinition::CheckLength(ContentCheck& check) const {
    if (_Days.size() < DAYS_IN_PASS) check.Report("A track needs at least seven days");
}

}  // namespace Entities
