#include "Entities/Rewards/Daily/DailyRewardsData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(RewardDayDefinition, SavedDefinition) {
    FIELD(BasicReward).Required();
    FIELD(PremiumReward).Required();
}

REFLECT(DailyRewardTrackDefinition, SavedDefinition) {
    type.Check(&DailyRewardTrackDefinition::CheckLength);
    FIELD(Days);
}

REFLECT(DailyRewardsSO, APersistentVariableSaveObjectDirty) {
    FIELD(PassUid).Json("passUid");
    FIELD(SavedWeek).Json("week");
    FIELD(FirstDayOfWeek).Json("startDay");
    FIELD(PremiumRewardsUnlocked).Json("premiumUnlocked");
    FIELD(BasicRewardClaimed).Json("basicClaimed");
    FIELD(PremiumRewardClaimed).Json("premiumClaimed");
    FIELD(PlayerLoggedIn).Json("loginDays");
    FIELD(Unlocked).Json("unlocked");
}

REFLECT(DailyRewardsDataVariable, APersistentVariableDirty) {}

void DailyRewardsSO::Set(DayFlags& flags, int day, bool value) {
    flags.at(day) = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DayFlags::ReadFrom(const Json& node, Reader& reader) {
    std::vector<bool> flags;
    CodecOf<std::vector<bool>>().Read(node, &flags, reader);
    flags.resize(size());
    std::copy(flags.begin(), flags.end(), begin());
}

Json DayFlags::WriteTo(Writer& writer) const {
    const std::vector<bool> flags(begin(), end());
    return CodecOf<std::vector<bool>>().Write(&flags, writer);
}

void DailyRewardTrackDefinition::CheckLength(ContentCheck& check) const {
    if (Days.size() < DAYS_IN_PASS) check.Report("A track needs at least seven days");
}

}  // namespace Entities
