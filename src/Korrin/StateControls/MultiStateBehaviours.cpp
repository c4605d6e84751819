/*
 * Applies a named state either as a preset of values or as a set of active objects. Both kinds
 * first store the id through the base class, then search their own list for it; an unknown id is
 * logged and answers false.
 */
#include "Korrin/StateControls/MultiStateBehaviours.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/PresetTargets.h"

namespace Korrin {

REFLECT(MultiStatePresetBehaviour, AMultiStateBehaviour) {
    FIELD(_StatePresets).Alias("_statePresets");
}

REFLECT_STRUCT(ObjectItem) {
    FIELD(_StateID).Alias("stateID");
    FIELD(_Targets).Alias("targets");
}

REFLECT(MultiStateObjectBehaviour, AMultiStateBehaviour) {
    FIELD(_StatePresets).Alias("statePresets");
}

namespace {

const std::string& StateIDOf(const StatePreset& state) {
    return state.StateID;
}

const std::string& StateIDOf(const ObjectItem& state) {
    return state.StateID();
}

// Keeps the order of the list and any repeated ids, though applying a repeated id picks the first
// state that has it.
std::vector<std::string> IDsOf(const auto& states) {
    std::vector<std::string> ids;
    for (const auto& state : states) ids.push_back(StateIDOf(state));
    return ids;
}

}  // namespace

std::vector<std::string> MultiStatePresetBehaviour::GetAvailableStates() const {
    return IDsOf(_StatePresets);
}

bool MultiStatePresetBehaviour::ApplyState(std::string stateID) {
    AMultiStateBehaviour::ApplyState(std::move(stateID));
    // The parameter has been moved from by now, so the search reads the stored id.
    const auto state = std::ranges::find(_StatePresets, CurrentState(), &StatePreset::StateID);
    if (state == _StatePresets.end()) {
        // Nothing is applied here, so the previous look stays while CurrentState() already gives
        // the new id.
        Debug::LogErrorFormat(this, "[MultiStateBehaviour] No state with ID '{}' at object '{}'", CurrentState(),
                              Owner().Path());
        return false;
    }
    state->Apply();
    return true;
}

void ObjectItem::SetActive(bool active) const {
    PresetTargets::SetActive(_Targets, active);
}

std::vector<std::string> MultiStateObjectBehaviour::GetAvailableStates() const {
    return IDsOf(_StatePresets);
}

bool MultiStateObjectBehaviour::ApplyState(std::string stateID) {
    AMultiStateBehaviour::ApplyState(std::move(stateID));
    const auto state = std::ranges::find(_StatePresets, CurrentState(), &ObjectItem::StateID);
    if (state == _StatePresets.end()) {
        Debug::LogErrorFormat(this, "[MultiStateBehaviour] No state with ID '{}' at {}", CurrentState(),
                              Owner().Name());
        return false;
    }
    // Hiding comes first because states may share objects: with A holding x and y, and B holding y
    // and z, applying B hides all three and then shows y and z. The reverse order would hide y
    // again.
    for (const ObjectItem& item : _StatePresets) item.SetActive(false);
    state->SetActive(true);
    return true;
}

}  // namespace Korrin
