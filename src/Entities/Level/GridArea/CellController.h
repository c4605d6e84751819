#pragma once

#include "Engine/UI/PointerEvents.h"
#include "Entities/Level/GridArea/Grid.h"
#include "Entities/Level/GridArea/ISlot.h"

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

/// One cell of the wall. Pressing it selects its tower, which then shows its range.
class CellController final : public Component, public ISlot, public IPointerDownHandler, public IPointerUpHandler {
    REFLECTED(CellController);

public:
    static constexpr const char* STATE_LOCKED = "Locked";
    static constexpr const char* STATE_UNLOCKED = "Unlocked";

    void LinkData(Cell* cell);
    void UnlinkData();
    Cell* GetCell() const { return _cell.Get(); }
    bool IsUnlocked() const { return _cell && _cell->IsUnlocked(); }
    bool IsOccupied() const { return OccupiedRedad() != nullptr; }

    Vector2Int Coords() const override { return _cell->Coords(); }
    SceneObject& ContentParent() const override { return *_ContentParent; }
    TemplateVisualID* RedadVisualID() const override { return _RedadVisualID.Get(); }
    RedadController* OccupiedRedad() const override;
    void SetOccupiedRedad(RedadController* redad) override;
    Vector3 SnapPosition() const override { return Owner().Position(); }

    void SetVisualState(const std::string& state);
    /// Counted: it stays on until it has been switched off as often as on.
    void SetHighlightActive(bool active);
    void PlayMergeAnimation(int level);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Signal<> SignalOccupiedRedadChanged;

private:
    void OnWake() override { SetHighlightActive(false); }
    void RefreshVisualState() { SetVisualState(IsUnlocked() ? STATE_UNLOCKED : STATE_LOCKED); }

    Weak<AMultiStateBehaviour> _State;
    Weak<AToggleableBehaviour> _HighlightToggle;
    Weak<AToggleableBehaviour> _UnlockAvailableToggle;  ///< Authored, and unused: every cell of a run is unlocked.
    Weak<AToggleableBehaviour> _RedadSpawnedToggle;
    Weak<SceneObject> _ContentParent;
    Weak<SceneObject> _UnlockCostTransformPosition;  ///< Authored, and unused, as the toggle above.
    Weak<TweenAnimationController> _MergeAnimationToLevel2;
    Weak<TweenAnimationController> _MergeAnimationToLevel3;
    Ref<TemplateVisualID> _RedadVisualID;

    Ref<Cell> _cell;
    Weak<RedadController> _occupiedRedad;
    int _highlightCount = 0;
};

}  // namespace Entities
