#include "Entities/Profile/LocalProfileSO.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Profile/AvatarDefinition.h"

namespace Entities {

REFLECT(LocalProfileSO, APersistentVariableSaveObjectDirty) {
    FIELD(_avatar).Json("avatar");
    FIELD(_profileLevel).Json("profileLevel");
    FIELD(_maxClaimedLvlUpReward).Json("claimedLevelRewards");
    FIELD(_name).Json("name");
    FIELD(_unlockedAvatars).Json("unlockedAvatars");
}

REFLECT(LocalProfileVariable, APersistentVariableDirty) {}

void LocalProfileSO::RepairLevels() {
    constexpr int HIGHEST_PLAUSIBLE = 9999;
    const auto isPlausible = [](int level) { return level >= 1 && level <= HIGHEST_PLAUSIBLE; };
    if (!isPlausible(_profileLevel)) SetProfileLevel(isPlausible(_maxClaimedLvlUpReward) ? _maxClaimedLvlUpReward : 1);
    SetMaxClaimedLvlUpReward(std::clamp(_maxClaimedLvlUpReward, 1, _profileLevel));
}

bool LocalProfileSO::IsAvatarUnlocked(const Ref<AvatarDefinition>& avatar) const {
    return avatar && std::ranges::count(_unlockedAvatars, avatar) > 0;
}

bool LocalProfileSO::UnlockAvatar(const Ref<AvatarDefinition>& avatar) {
    if (!avatar || IsAvatarUnlocked(avatar)) return false;
    _unlockedAvatars.push_back(avatar);
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

}  // namespace Entities
