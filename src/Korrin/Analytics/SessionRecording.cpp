/*
 * Registers the recording triggers, settings and manager with reflection, and lets the manager
 * read and write the tracked state and the session cooldown through two optional variables.
 */
#include "Korrin/Analytics/SessionRecording.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {

REFLECT(UserTrackedStatePersistantVariable, APersistentStructVariable) {}

REFLECT(ASessionRecordingTrigger, Object) {
    FIELD(_ChanceToTrigger).Json("Chnc");
    FIELD(_SessionCooldown).Json("SsnCld");
}
REFLECT(FirstSessionSessionRecordingTrigger, ASessionRecordingTrigger) {}
REFLECT(LaterSessionSessionRecordingTrigger, ASessionRecordingTrigger) {}
REFLECT(PurchaseSessionRecordingTrigger, ASessionRecordingTrigger) {}

REFLECT(SessionRecordingSettings, EnhancedDataAsset) {
    FIELD(_APIKey);
    FIELD(_Enabled).Json("Enabled");
    FIELD(_ChanceToRecordUser).Json("ChanceToRecordUser");
    FIELD(_Triggers).Json("Triggers");
}

REFLECT(SessionRecordingManager, ALoadableServiceManager<>) {
    FIELD(_Settings);
    FIELD(_UserTrackedStateVariable);
    FIELD(_SessionCooldownVariable);
}

// Undefined also stands for a missing variable, so a caller cannot tell that from a variable that
// holds Undefined.
UserTrackedState SessionRecordingManager::GetUserTrackedState() const {
    return _UserTrackedStateVariable ? _UserTrackedStateVariable->Value() : Korrin::UserTrackedState::Undefined;
}

// Without a variable the new state is dropped and GetUserTrackedState goes on answering Undefined.
void SessionRecordingManager::SetUserTrackedState(Korrin::UserTrackedState state) {
    if (_UserTrackedStateVariable) _UserTrackedStateVariable->SetValue(state);
}

int SessionRecordingManager::SessionCooldown() const {
    return _SessionCooldownVariable ? _SessionCooldownVariable->Value() : 0;
}

// The number is passed on as given, with no clamping here. Without a variable, setting 4 still
// leaves SessionCooldown at 0.
void SessionRecordingManager::SetSessionCooldown(int cooldown) {
    if (_SessionCooldownVariable) _SessionCooldownVariable->SetValue(cooldown);
}

}  // namespace Korrin
