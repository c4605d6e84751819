/*
 * Runs an upload when the button is tapped and reports the outcome in a hint popup. The tap starts
 * Save, which awaits the cloud-save manager and then calls Refresh to set the toggle from the
 * manager's state; OnShow calls Refresh too.
 */
#include "Entities/Online/ForceSaveButton.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Online/CloudSave.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ForceSaveButton, AViewBehaviour) {
    FIELD(_Button).Required();
    FIELD(_AllSavedToggle);
    FIELD(_SavedSucesfullyText);
    FIELD(_NotSavedText);
}

void ForceSaveButton::OnWake() {
    _Button->ClickedSignal.AddListener(this, [this] { Save(); });
    AViewBehaviour::OnWake();
}

void ForceSaveButton::OnShow() {
    Refresh();
}

void ForceSaveButton::Refresh() {
    // Without the manager the toggle keeps its last state.
    const auto manager = AGame::TryGetServiceAndCast<ICloudSaveData, SimpleSyncCloudSaveManager>();
    if (manager && _AllSavedToggle) _AllSavedToggle->SetState(manager->IsAllSaved());
}

Task<> ForceSaveButton::Save() {
    // Keeps this object alive across the await, since Refresh and the texts are used after it.
    const Ref<ForceSaveButton> self = this;
    const auto manager = AGame::TryGetServiceAndCast<ICloudSaveData, SimpleSyncCloudSaveManager>();
    if (!manager) co_return;
    const GameServicesResponse<> response = co_await manager->SyncDataWithServer(false);
    // Runs whatever the response was, and before the exit below, so the toggle is updated even
    // when there is no message service to show a popup.
    Refresh();
    // Said beside the button that was tapped, where the player is looking.
    const Weak<MessagesManager> messages = AGame::TryGetService<MessagesManager>();
    if (!messages) co_return;
    if (response.Sucessfull) {
        messages->SpawnHintPopupMessage(_SavedSucesfullyText.ToString(), Color::WHITE, &Owner(),
                                        messages->CheckmarkIcon());
    } else {
        messages->SpawnHintPopupMessage(fmt::format("{}: {}", _NotSavedText.ToString(), response.FailureReason),
                                        Color::WHITE, &Owner(), messages->WarningIcon());
    }
}

}  // namespace Entities
