/*
 * Ties a cell of the run's record to its look on the wall and to the tower standing on it.
 * LinkData subscribes to the cell's changes and draws its state at once; UnlinkData must come
 * before another link is accepted. The tower is held weakly, and pressing the pointer on an
 * occupied cell selects it until the pointer is released.
 */
#include "Entities/Level/GridArea/CellController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventSystem.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Entities {

REFLECT(CellController, Component) {
    FIELD(_State);
    FIELD(_HighlightToggle);
    FIELD(_UnlockAvailableToggle);
    FIELD(_RedadSpawnedToggle);
    FIELD(_ContentParent).Required();
    FIELD(_UnlockCostTransformPosition);
    FIELD(_MergeAnimationToLevel2);
    FIELD(_MergeAnimationToLevel3);
    FIELD(_RedadVisualID);
}

void CellController::LinkData(Cell* cell) {
    if (!cell) return Debug::LogError("You are trying to link null data to CellController", this);
    if (_cell)
        return Debug::LogError("You are trying to link data to CellController that already has data linked", this);
    _cell = cell;
    _cell->OnStateChanged.AddListener(this, &CellController::RefreshVisualState);
    RefreshVisualState();
}

void CellController::UnlinkData() {
    if (!_cell) return;
    // Drawn while the cell is still linked: once _cell is null IsUnlocked is false, and a refresh
    // would show the locked state.
    RefreshVisualState();
    _cell->OnStateChanged.RemoveListener(this, &CellController::RefreshVisualState);
    _cell = nullptr;
}

RedadController* CellController::OccupiedRedad() const {
    // A doomed tower counts as gone although the weak reference may still reach it, so its cell is
    // already free for another.
    return _occupiedRedad && !_occupiedRedad->Owner().IsDoomed() ? _occupiedRedad.Get() : nullptr;
}

void CellController::SetOccupiedRedad(RedadController* redad) {
    _occupiedRedad = redad;
    if (_RedadSpawnedToggle) _RedadSpawnedToggle->SetState(redad != nullptr);
    SignalOccupiedRedadChanged.Dispatch();
}

void CellController::SetVisualState(const std::string& state) {
    if (_State) _State->ApplyState(state);
}

void CellController::SetHighlightActive(bool active) {
    // The floor at zero lets OnWake pass false merely to switch the toggle off. Two calls with
    // true and one with false leave 1, still lit.
    _highlightCount = std::max(_highlightCount + (active ? 1 : -1), 0);
    if (_HighlightToggle) _HighlightToggle->SetState(_highlightCount > 0);
}

void CellController::PlayMergeAnimation(int level) {
    if (level == 2 && _MergeAnimationToLevel2) _MergeAnimationToLevel2->Play();
    if (level == 3 && _MergeAnimationToLevel3) _MergeAnimationToLevel3->Play();
}

void CellController::OnPointerDown(const PointerEvent& event) {
    if (IsOccupied()) EventSystem::SetSelectedObject(&_occupiedRedad->Owner(), &event);
}

void CellController::OnPointerUp(const PointerEvent& event) {
    if (IsOccupied()) EventSystem::SetSelectedObject(nullptr, &event);
}

}  // namespace Entities
