/*
 * Fills a list of buttons with avatars and reports the one that is tapped. A tap goes from the
 * item's button through RaiseClicked to the list, whose handler dispatches OnAvatarSelected with
 * the item's avatar.
 */
#include "Entities/Profile/Views/AvatarSelectorController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(AvatarSelectController, Component) {
    FIELD(_IsSelectedToggle);
    FIELD(_Visuals).Required();
    FIELD(_SelectButton).Required();
}

REFLECT(AvatarSelectorController, AViewBehaviour) {
    FIELD(_AvatarList);
}

void AvatarSelectController::OnWake() {
    _SelectButton->ClickedSignal.AddListener(this, &AvatarSelectController::RaiseClicked);
}

// The avatar must not be null, as its visuals are read at once; only the selection toggle is
// optional.
void AvatarSelectController::SetAvatar(const Ref<AvatarDefinition>& avatar, bool isSelected) {
    _avatar = avatar;
    _Visuals->ApplyPresets(avatar->Visuals());
    if (_IsSelectedToggle) _IsSelectedToggle->SetState(isSelected);
}

void AvatarSelectorController::OnWake() {
    // Clears what the container already holds, before the list is asked for items of its own.
    if (SceneObject* container = _AvatarList.ParentTransform()) TransformExtensions::DestroyChildren(*container);
    _AvatarList.OnButtonClicked().AddListener(
        this, [this](AvatarSelectController& item) { OnAvatarSelected.Dispatch(item.Avatar()); });
    AViewBehaviour::OnWake();
}

// The selection mark is set only here, so after a tap the owner has to call this again to move it.
void AvatarSelectorController::SetAvatars(const Ref<AvatarDefinition>& selectedAvatar,
                                          const std::vector<Ref<AvatarDefinition>>& avatars) {
    // Must come before the loop, which expects an item for each index; an empty list of avatars
    // asks for none.
    _AvatarList.UpdateActiveState(static_cast<int>(avatars.size()));
    for (int i = 0; i < std::ssize(avatars); ++i) _AvatarList[i].SetAvatar(avatars[i], avatars[i] == selectedAvatar);
}

}  // namespace Entities
