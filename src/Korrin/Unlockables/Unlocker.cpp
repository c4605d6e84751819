/*
 * Keeps a lock state that follows a list of weighted requirements. Initialize subscribes to each
 * one and evaluates once; after that, a change in one requirement re-evaluates the whole list, and
 * signals go out only for what differs. The persistent variant asks its subclass for a saved
 * unlock first, and skips the requirements if there is one.
 */
#include "Korrin/Unlockables/Unlocker.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(WeightedRequirementEntry) {
    FIELD(_Requirement);
    FIELD(_ProgressWeight);
}

REFLECT(BaseUnlocker, Object) {
    FIELD(_UnlockRequirements);
}

void BaseUnlocker::Initialize() {
    for (const WeightedRequirementEntry& entry : _UnlockRequirements) {
        if (entry.Requirement()) entry.Requirement()->StartListening({this, &BaseUnlocker::OnRequirementStateChanged});
    }
    UpdateState();
}

void BaseUnlocker::Terminate() {
    UnregisterListeners();
    _state = {};
}

void BaseUnlocker::UnregisterListeners() {
    for (const WeightedRequirementEntry& entry : _UnlockRequirements) {
        if (entry.Requirement()) entry.Requirement()->StopListening({this, &BaseUnlocker::OnRequirementStateChanged});
    }
}

void BaseUnlocker::UpdateState() {
    // The new state is stored before the signals go out, so their handlers already read it.
    const RequirementState before = std::exchange(_state, EvaluateRequirements());
    if (_state.Progress != before.Progress) UnlockProgressChangedSignal.Dispatch();
    if (_state.Met == before.Met) return;
    OnUnlockedStateChanged();
    if (_state.Met) OnNewlyUnlocked();
}

RequirementState BaseUnlocker::EvaluateRequirements() const {
    bool allMet = true;
    float weightedSum = 0;
    float totalWeight = 0;
    for (const WeightedRequirementEntry& entry : _UnlockRequirements) {
        if (!entry.Requirement()) continue;
        const RequirementState state = entry.Requirement()->EvaluateState();
        weightedSum += entry.ProgressWeight() * Math::Clamp01(state.Progress);
        totalWeight += entry.ProgressWeight();
        allMet = allMet && state.Met;
    }
    // Weights 1 and 3 with progress 1 and 0.5 give 2.5 / 4 = 0.625. An empty list has no weight to
    // divide by, and counts as met.
    return totalWeight > 0 ? RequirementState{allMet, weightedSum / totalWeight} : RequirementState::Of(allMet);
}

void APersistentUnlocker::Initialize() {
    if (!GetSavedState()) return BaseUnlocker::Initialize();
    // A restored unlock raises the state signal but not UnlockedSignal.
    _state = RequirementState::Of(true);
    UnlockedStateChangedSignal.Dispatch();
}

void APersistentUnlocker::OnNewlyUnlocked() {
    BaseUnlocker::OnNewlyUnlocked();
    UnregisterListeners();
}

void APersistentUnlocker::OnUnlockedStateChanged() {
    SetSavedState(true);
    BaseUnlocker::OnUnlockedStateChanged();
}

}  // namespace Korrin
