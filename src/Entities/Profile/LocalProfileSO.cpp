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
    // Levels only rise: a save below the first level starts from it, and whatever else it holds is kept.
    if (_profileLevel < 1) SetProfileLevel(1);
    if (_maxClaimedLvlUpReward < 1) SetMaxClaimedLvlUpReward(1);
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
