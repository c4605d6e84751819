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

REFLECT_STRUCT(DailyWeek) {
    FIELD(PassUid).Json("passUid");
    FIELD(SavedWeek).Json("week");
    FIELD(PremiumRewardsUnlocked).Json("premiumUnlocked");
    FIELD(BasicRewardClaimed).Json("basicClaimed");
    FIELD(PremiumRewardClaimed).Json("premiumClaimed");
    FIELD(PlayerLoggedIn).Json("loginDays");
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
    FIELD(OtherWeek).Json("otherWeek");
}

REFLECT(DailyRewardsDataVariable, APersistentVariableDirty) {}

void DailyRewardsSO::Set(DayFlags& flags, int day, bool value) {
    flags.at(day) = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DailyRewardsSO::SwapWeeks() {
    std::swap(PassUid, OtherWeek.PassUid);
    std::swap(SavedWeek, OtherWeek.SavedWeek);
    std::swap(PremiumRewardsUnlocked, OtherWeek.PremiumRewardsUnlocked);
    std::swap(BasicRewardClaimed, OtherWeek.BasicRewardClaimed);
    std::swap(PremiumRewardClaimed, OtherWeek.PremiumRewardClaimed);
    std::swap(PlayerLoggedIn, OtherWeek.PlayerLoggedIn);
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
