/*
 * Shows the gems that the active equipment set does not use in a scrolling grid, and lets a
 * dropdown narrow them to one item type. The filter lives in the list's base class: the dropdown
 * sets it there, and its signal makes the list rebuild its rows and the dropdown redraw its marks.
 * Rows hold data and a fill callback that runs when the list asks for a cell, so the callback
 * reads the selection at that moment. Equipment changes rebuild the rows only while the grid is
 * shown, and showing it catches up with the rest.
 */
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(AInventoryDisplayWithFilterDisplay, AViewBehaviour) {}

REFLECT(GemsInventoryScrollerDisplay, AInventoryDisplayWithFilterDisplay) {
    // The list and the row template are used without a null check, hence required; the toggle is
    // tested before use.
    FIELD(_Scroller).Required();
    FIELD(_ToggleEmpty);
    FIELD(_GemsRowTemplate).Required();
    FIELD(_MinDisplayedRows).Min(0);
}

REFLECT(TypeFilterDropdownEntry, Component) {
    FIELD(_Visuals);
    FIELD(_ToggleSelected);
    FIELD(_Button).Required();
}

REFLECT(TypeFilterDropdownController, AViewBehaviour) {
    FIELD(_GemsDisplayWithFilter);
    FIELD(_DropdownButton);
    FIELD(_ToggleDropdownOpened);
    FIELD(_CurrentTypeFilterVisualsDisplay);
    FIELD(_TypeFilterDropdownEntries);
    FIELD(_AllTypesEntryVisuals);
}

// The division rounds down and then adds a row, which is what leaves a spare cell: 20 items in
// rows of 5 make 5 rows, 25 cells. 7 items make 2 rows, 10 cells, which a minimum of 4 rows raises
// to 20. A row size below 1 gives 0 and never reaches the division.
int PaddedGridCellCount(int items, int perRow, int minRows) {
    if (perRow < 1) return 0;
    return std::max((items / perRow + 1) * perRow, minRows * perRow);
}

// Sorted ascending, so the rarity index is negated to put high rarities first: rarity 3 with type
// 2 gives (-3, 2), ahead of (-1, 0). With indices from 0 up, a gem without a rarity comes last,
// and one without an item type leads its rarity.
std::pair<int, int> GemGridOrder(const GemInstance& gem) {
    return std::pair(gem.Rarity() ? -gem.Rarity()->SortIndex() : 1, gem.ItemType() ? gem.ItemType()->SortIndex() : -1);
}

void ShowGemInGridCell(SceneObject& cell, const Ref<GemInstance>& gem, const GemInstance* selected, Object* receiver,
                       std::function<void(GemDisplay&)> clicked) {
    GemDisplay* display = cell.GetComponent<GemDisplay>();
    if (!display) return;
    display->SetGem(gem.Get());
    if (Button* button = display->GetButton()) {
        // A cell can be filled many times. Without this, a tap would also run the callbacks of
        // earlier fills.
        button->ClickedSignal.RemoveAllListeners();
        button->ClickedSignal.AddListener(receiver, [shown = Weak<GemDisplay>(display), clicked = std::move(clicked)] {
            // Looks up the gem at the time of the tap, so an empty cell, or one whose display is
            // gone, does nothing.
            if (shown && shown->GetGemInstance()) clicked(*shown);
        });
    }
    display->SetSelected(gem && gem.Get() == selected);
}

// Reaches active cells only. Others get their mark from ShowGemInGridCell when they are filled, so
// the caller must also store the selection where its fill callback reads it.
void MarkSelectedGemInGrid(ListView& list, const GemInstance* gem) {
    for (ListCell* cell : list.ActiveCells()) {
        auto* row = Cast<GridRowCell>(cell);
        if (!row) continue;
        for (const Weak<SceneObject>& item : row->ItemCells()) {
            GemDisplay* display = item ? item->GetComponent<GemDisplay>() : nullptr;
            if (display) display->SetSelected(gem && display->GetGemInstance() == gem);
        }
    }
}

// The filter is stored before the signal goes out, because listeners take no argument and read it
// back through the getter.
void AInventoryDisplayWithFilterDisplay::SetEquipmentItemTypeFilter(Ref<EquipmentItemTypeDefinition> filter) {
    _equipmentItemTypeFilter = std::move(filter);
    SignalEquipmentTypeFilterChanged.Dispatch();
}

// The inventory grid.

void GemsInventoryScrollerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AInventoryDisplayWithFilterDisplay::OnLinked(parent);
    // Comes before the first refresh, which finds no gems without the manager.
    _equipmentManager = AGame::TryGetService<SocketedEquipmentManager>();
    RefreshData();
    _Scroller->SetDataSource(this);
    SignalEquipmentTypeFilterChanged.AddListener(this, &GemsInventoryScrollerDisplay::RefreshData);
}

void GemsInventoryScrollerDisplay::OnDestroy() {
    // Stops listening to the manager even when the grid is destroyed while shown.
    OnHide();
    AInventoryDisplayWithFilterDisplay::OnDestroy();
}

void GemsInventoryScrollerDisplay::OnShow() {
    if (_equipmentManager)
        _equipmentManager->EquipmentChangedSignal.AddEOFListener(this, &GemsInventoryScrollerDisplay::RefreshData);
    // Changes made while hidden were not heard, so the rows are rebuilt here.
    RefreshData();
}

void GemsInventoryScrollerDisplay::OnHide() {
    if (_equipmentManager)
        _equipmentManager->EquipmentChangedSignal.RemoveEOFListener(this, &GemsInventoryScrollerDisplay::RefreshData);
}

void GemsInventoryScrollerDisplay::RefreshData() {
    _dataRows.clear();
    _gems.clear();
    if (_equipmentManager) {
        for (const Ref<GemInstance>& gem :
             _equipmentManager->GetUnequippedGemsInventory(_equipmentManager->ActiveEquipmentSet())) {
            if (!EquipmentItemTypeFilter() || gem->ItemType() == EquipmentItemTypeFilter()) _gems.push_back(gem);
        }
    }
    std::ranges::stable_sort(_gems, {}, [](const Ref<GemInstance>& gem) { return GemGridOrder(*gem); });
    // No gems means no rows at all: padding would otherwise lay out _MinDisplayedRows rows of
    // empty cells beside the empty state.
    if (!_gems.empty()) {
        // BuildRows takes its own copy of the gems, shared by the rows, so clearing _gems later
        // does not change rows already built.
        _dataRows = InventoryItemsRow<GemInstance>::BuildRows(
            _gems, *_GemsRowTemplate, _MinDisplayedRows, [this](SceneObject& cell, const Ref<GemInstance>& gem) {
                ShowGemInGridCell(cell, gem, _selectedGem.Get(), this,
                                  [this](GemDisplay& display) { SignalGemClicked.Dispatch(display); });
            });
    }
    if (_ToggleEmpty) _ToggleEmpty->SetState(_gems.empty());
    _Scroller->ReloadKeepingPosition();
}

void GemsInventoryScrollerDisplay::SetSelectedGem(GemInstance* gem) {
    // Stored first, so that cells filled later by scrolling get the same mark as those on screen
    // now.
    _selectedGem = gem;
    MarkSelectedGemInGrid(*_Scroller, gem);
}

// The item-type filter.

void TypeFilterDropdownEntry::OnWake() {
    _Button->ClickedSignal.AddListener(this, &TypeFilterDropdownEntry::OnButtonClicked);
}

void TypeFilterDropdownEntry::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &TypeFilterDropdownEntry::OnButtonClicked);
    Component::OnDestroy();
}

// A null type is the choice of all types.
void TypeFilterDropdownEntry::SetEquipmentType(Ref<EquipmentItemTypeDefinition> type, const VisualBundles& visuals) {
    _equipmentItemType = std::move(type);
    _Visuals.ApplyPresets(visuals);
}

void TypeFilterDropdownEntry::SetSelected(bool selected) {
    if (_ToggleSelected) _ToggleSelected->SetState(selected);
}

void TypeFilterDropdownController::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    if (_DropdownButton)
        _DropdownButton->ClickedSignal.AddListener(this, &TypeFilterDropdownController::OnDropdownClicked);
    SetOpened(false);
    std::vector<Ref<EquipmentItemTypeDefinition>> types = SocketedEquipmentManager::AllEquipmentTypeDefinitions();
    std::ranges::stable_sort(types, {}, &EquipmentItemTypeDefinition::SortIndex);
    _TypeFilterDropdownEntries.TryFindAndIncludeExistingObjects();
    // One entry more than there are types: 4 types make 5 entries, with all types at index 0 and
    // types[0] at index 1.
    _TypeFilterDropdownEntries.UpdateActiveState(static_cast<int>(types.size()) + 1);
    _TypeFilterDropdownEntries[0].SetEquipmentType(nullptr, {&_AllTypesEntryVisuals});
    for (int i = 0; i < std::ssize(types); ++i)
        _TypeFilterDropdownEntries[i + 1].SetEquipmentType(types[i], types[i]->GetVisuals());
    for (TypeFilterDropdownEntry& entry : _TypeFilterDropdownEntries.Items())
        entry.SignalButtonClicked.AddListener(this, &TypeFilterDropdownController::OnEntryClicked);
    if (_GemsDisplayWithFilter)
        _GemsDisplayWithFilter->SignalEquipmentTypeFilterChanged.AddListener(this,
                                                                             &TypeFilterDropdownController::Refresh);
    Refresh();
}

// Mirrors OnLinked listener by listener, so that linking again does not leave a click handled
// twice.
void TypeFilterDropdownController::OnUnlinked() {
    if (_DropdownButton)
        _DropdownButton->ClickedSignal.RemoveListener(this, &TypeFilterDropdownController::OnDropdownClicked);
    for (TypeFilterDropdownEntry& entry : _TypeFilterDropdownEntries.Items())
        entry.SignalButtonClicked.RemoveListener(this, &TypeFilterDropdownController::OnEntryClicked);
    if (_GemsDisplayWithFilter)
        _GemsDisplayWithFilter->SignalEquipmentTypeFilterChanged.RemoveListener(this,
                                                                                &TypeFilterDropdownController::Refresh);
    AViewBehaviour::OnUnlinked();
}

void TypeFilterDropdownController::OnDropdownClicked() {
    SetOpened(!_opened);
}

void TypeFilterDropdownController::SetOpened(bool opened) {
    _opened = opened;
    if (_ToggleDropdownOpened) _ToggleDropdownOpened->SetState(opened);
}

void TypeFilterDropdownController::OnEntryClicked(TypeFilterDropdownEntry& entry) {
    // The entry for all types passes null, which clears the filter.
    if (_GemsDisplayWithFilter) _GemsDisplayWithFilter->SetEquipmentItemTypeFilter(entry.EquipmentItemType());
    SetOpened(false);
    Refresh();
}

void TypeFilterDropdownController::Refresh() {
    if (!_GemsDisplayWithFilter) return Log::Error("GemsScroller is not set in TypeFilterDropdownController.");
    const Ref<EquipmentItemTypeDefinition>& filter = _GemsDisplayWithFilter->EquipmentItemTypeFilter();
    // Plain comparison also covers no filter: the null type of the first entry equals the null
    // filter, so that entry is marked.
    for (TypeFilterDropdownEntry& entry : _TypeFilterDropdownEntries.Items())
        entry.SetSelected(entry.EquipmentItemType() == filter);
    if (filter) {
        _CurrentTypeFilterVisualsDisplay.ApplyPresets(filter->GetVisuals());
    } else {
        _CurrentTypeFilterVisualsDisplay.ApplyPresets(_AllTypesEntryVisuals);
    }
}

}  // namespace Entities
