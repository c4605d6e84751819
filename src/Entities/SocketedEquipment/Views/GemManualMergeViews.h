#pragma once

#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/UI/ListView.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
inline namespace View {
inline namespace Window {
inline namespace Util {
class ConfirmationWindowSetup;
}  // namespace Util
}  // namespace Window
}  // namespace View
class WindowDefinition;
inline namespace View {
inline namespace Window {
struct WindowReturnData;
}  // namespace Window
}  // namespace View
}  // namespace Korrin

namespace Entities {

class GemDisplay;
class GemManualMergeData;
class GemManualMergingManager;

/// What the chosen gem of the manual merge may do.
enum class SelectedGemState { CannotBeMerged, SelectableForMerge, SelectedForMerge };
/// Why the chosen gem cannot go into the merge. Saved as text by the screen's states only.
enum class CannotMergeReason { Undefined, DifferentType, Equipped, IsMaxRarity, Locked };

/// A cell of the manual merge grid: a gem, and whether it is picked.
class GemManualMergeCellDisplay final : public Component {
    REFLECTED(GemManualMergeCellDisplay);

public:
    GemDisplay& Display() const { return *_GemDisplay; }
    void SetPicked(bool picked);

private:
    Weak<GemDisplay> _GemDisplay;
    Weak<AToggleableBehaviour> _IsSelectedForMergeToggle;
};

/// The grid of every owned gem for the manual merge, rarest first.
class GemManualMergeScrollerDisplay final : public AViewBehaviour, public IListDataSource {
    REFLECTED(GemManualMergeScrollerDisplay);

public:
    void FillData(const std::vector<Ref<GemManualMergeData>>& entries);
    void SetSelectedGem(GemManualMergeData* entry);

    Signal<GemManualMergeData&> SignalGemClicked;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;

private:
    void ShowEntry(SceneObject& cell, const Ref<GemManualMergeData>& entry);

    int GetNumberOfCells(ListView&) override { return static_cast<int>(_dataRows.size()); }
    float GetCellViewSize(ListView&, int dataIndex) override { return _dataRows.at(dataIndex).Height(); }
    ListCell* GetCellView(ListView& list, int dataIndex) override { return _dataRows.at(dataIndex).GetCellView(list); }

    Weak<ListView> _ScrollView;
    Weak<AToggleableBehaviour> _ToggleEmpty;
    Ref<GridRowCell> _GemsRowTemplate;

    Ref<GemManualMergeData> _selectedGem;
    std::vector<InventoryItemsRow<GemManualMergeData>> _dataRows;
};

/// The manual merge: the player picks gems of one rarity and type, sees the chance, and combines them.
class GemManualMergeDisplayController final : public AInventoryDisplayWithFilterDisplay {
    REFLECTED(GemManualMergeDisplayController);

public:
    /// Reads the gems afresh and forgets the picks.
    void ResetData();
    const std::vector<Ref<GemManualMergeData>>& Entries() const { return _gemDataList; }
    const std::vector<Ref<GemManualMergeData>>& Picked() const { return _gemsToMerge; }

protected:
    void OnWake() override;
    void OnShow() override;

private:
    void OnSelected(GemManualMergeData& entry);
    void OnAddClicked();
    void OnRemoveClicked();
    void OnCombineClicked();
    Task<> Combine();
    void Merge();
    void RecalculateMergeGroup();
    void RefreshDisplays();

    Weak<GemManualMergeScrollerDisplay> _Scroller;
    Weak<Text> _CurrentSuccessChanceText;
    std::string _SuccessChanceFormat = "{0:P0}";
    Weak<Button> _CombineButton;
    Weak<GemDisplay> _SelectedGemDisplay;
    Weak<Button> _AddToMergeButton;
    Weak<Button> _RemoveFromMergeButton;
    Weak<AMultiStateBehaviour> _SelectedGemState;
    Weak<AMultiStateBehaviour> _CannotMergeReasonState;
    Weak<AToggleableBehaviour> _IsGemSelectedToggle;
    std::vector<Weak<GemDisplay>> _GemsToMergeDisplays;
    Ref<WindowDefinition> _ConfirmationWindow;
    Ref<ConfirmationWindowSetup> _ConfirmationWindowSetup;
    Weak<AToggleableBehaviour> _IsReadyToMergeToggle;
    LocalizedString _MergeFailedText;

    std::vector<Ref<GemManualMergeData>> _gemDataList;
    std::vector<Ref<GemManualMergeData>> _gemsToMerge;
    Ref<GemManualMergeData> _selected;
    Weak<GemManualMergingManager> _manager;
    bool _askingToFuse = false;  ///< The fuse's question is open over the screen.
};

/// The window that holds the manual merge.
class GemManualMergeWindowController final : public WindowController<> {
    REFLECTED(GemManualMergeWindowController);
};

}  // namespace Entities
