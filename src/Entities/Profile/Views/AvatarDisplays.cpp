/*
 * Draws avatars in three settings: any given avatar with its lock, an avatar offered as a reward,
 * and the player's current one. The first two share AvatarDisplay, which applies the visuals and
 * asks the local profile about the lock. The third follows OnAvatarChanged, but only while it is
 * shown.
 */
#include "Entities/Profile/Views/AvatarDisplays.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Entities/Profile/LocalProfileManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(AvatarDisplay, AViewBehaviour) {
    FIELD(_Switcher);
    FIELD(_LockedToggle);
}

REFLECT(AvatarRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_Display);
}

REFLECT(PlayerAvatarDisplayController, AViewBehaviour) {
    FIELD(_Visuals);
}

void AvatarDisplay::SetAvatar(const Ref<AvatarDefinition>& avatar) {
    if (!avatar) return;
    _currentAvatar = avatar;
    _Switcher.ApplyPresets(avatar->Visuals());
    if (!_LockedToggle) return;
    const LocalProfileManager* profile = LocalProfileManager::Find();
    // Without a loaded profile the avatar is shown as unlocked. The state is read just once here,
    // so a later unlock needs another SetAvatar.
    _LockedToggle->SetState(profile && !profile->IsAvatarUnlocked(avatar));
}

void AvatarRewardInstanceDisplay::Display(AvatarRewardInstance& reward) {
    if (_Display) return _Display->SetAvatar(reward.GetAvatarDefinition());
    Debug::LogError("[AvatarRewardInstanceDisplay] _Display is not assigned! Give its template an AvatarDisplay.",
                    this);
}

void PlayerAvatarDisplayController::OnShow() {
    AViewBehaviour::OnShow();
    if (!_avatarManager) _avatarManager = AGame::TryGetService<IAvatarManager>();
    if (!_avatarManager) return;
    _avatarManager->OnAvatarChanged.AddListener(this, &PlayerAvatarDisplayController::Show);
    // The signal tells only of later changes, so the present avatar is drawn at once. This relies
    // on the manager having an avatar, which loading sets to the default if need be.
    Show(*_avatarManager->GetAvatar());
}

void PlayerAvatarDisplayController::OnHide() {
    AViewBehaviour::OnHide();
    // Pairs with OnShow; otherwise each new show would add to the listeners, and a hidden view
    // would still be redrawn.
    if (_avatarManager) _avatarManager->OnAvatarChanged.RemoveListener(this, &PlayerAvatarDisplayController::Show);
}

void PlayerAvatarDisplayController::Show(AvatarDefinition& avatar) {
    if (_Visuals) _Visuals->ApplyPresets(avatar.Visuals());
}

}  // namespace Entities
