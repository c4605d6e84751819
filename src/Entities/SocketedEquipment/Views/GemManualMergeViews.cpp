/*
 * Runs the screen on which a player picks gems and fuses them. The controller keeps the entries
 * that pass the filter, the picks in order, and one selected entry; a tap in the grid or on a slot
 * selects, and the add and remove buttons act on the selection. These steps change the state
 * first, recompute the merge group when the picks changed, and end in RefreshDisplays, which
 * redraws the grid, slots, states and chance from that state. Combine may ask for confirmation
 * before Merge tries the fusion, after which ResetData fetches the entries again and starts with
 * no picks.
 */
#include "Entities/SocketedEquipment/Views/GemManualMergeViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/GemManualMergingManager.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(GemManualMergeCellDisplay, Component) {
    FIELD(_GemDisplay).Required();
    FIELD(_IsSelectedForMergeToggle);
}

REFLECT(GemManualMergeScrollerDisplay, AViewBehaviour) {
    FIELD(_ScrollView).Required();
    FIELD(_ToggleEmpty);
    FIELD(_GemsRowTemplate).Required();
}

REFLECT(GemManualMergeDisplayController, AInventoryDisplayWithFilterDisplay) {
    FIELD(_Scroller).Required();
    FIELD(_CurrentSuccessChanceText);
    FIELD(_SuccessChanceFormat);
    FIELD(_CombineButton);
    FIELD(_SelectedGemDisplay);
    FIELD(_AddToMergeButton);
    FIELD(_RemoveFromMergeButton);
    FIELD(_SelectedGemState);
    FIELD(_CannotMergeReasonState);
    FIELD(_IsGemSelectedToggle);
    FIELD(_GemsToMergeDisplays);
    FIELD(_ConfirmationWindow);
    FIELD(_ConfirmationWindowSetup);
    FIELD(_IsReadyToMergeToggle);
    FIELD(_MergeFailedText);
}

REFLECT(GemManualMergeWindowController, AWindowController) {}

// Lets a layout leave out a toggle: one that is not linked is skipped.
static void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

// Replaces whatever the button did before. Slots and cells are filled again on every refresh, so
// adding without removing would run one action per past refresh, some of them for other gems.
static void OnClick(GemDisplay& display, Object* receiver, std::function<void()> action) {
    Button* button = display.GetButton();
    if (!button) return;
    button->ClickedSignal.RemoveAllListeners();
    button->ClickedSignal.AddListener(receiver, std::move(action));
}

void GemManualMergeCellDisplay::SetPicked(bool picked) {
    Set(_IsSelectedForMergeToggle, picked);
}

// The grid.

void GemManualMergeScrollerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _ScrollView->SetDataSource(this);
}

void GemManualMergeScrollerDisplay::FillData(const std::vector<Ref<GemManualMergeData>>& entries) {
    // Sorts a copy, so the caller's list keeps its own order.
    std::vector<Ref<GemManualMergeData>> sorted = entries;
    std::ranges::stable_sort(sorted, {},
                             [](const Ref<GemManualMergeData>& entry) { return GemGridOrder(*entry->GemInstance); });
    // Has to come before the rows are built, since that moves the entries out of the sorted list.
    Set(_ToggleEmpty, sorted.empty());
    // Filled rows only, without the padding of the inventory grid: 7 gems in rows of 5 make 2
    // rows, and no gems make none.
    _dataRows = InventoryItemsRow<GemManualMergeData>::BuildFilledRows(
        std::move(sorted), *_GemsRowTemplate,
        [this](SceneObject& cell, const Ref<GemManualMergeData>& entry) { ShowEntry(cell, entry); });
    _ScrollView->ReloadKeepingPosition();
}

// Runs for each cell the list fills, also for one without an entry, so every property is set both
// ways and nothing stays from the cell's previous gem.
void GemManualMergeScrollerDisplay::ShowEntry(SceneObject& cell, const Ref<GemManualMergeData>& entry) {
    auto* display = cell.GetComponent<GemManualMergeCellDisplay>();
    if (!display) return;
    GemDisplay& gem = display->Display();
    gem.SetGem(entry ? entry->GemInstance.Get() : nullptr);
    if (entry) {
        OnClick(gem, this, [this, entry = Weak<GemManualMergeData>(entry.Get())] {
            if (entry) SignalGemClicked.Dispatch(*entry);
        });
    } else if (Button* button = gem.GetButton()) {
        // OnClick is not called for an empty cell, so the previous entry's action is removed here.
        button->ClickedSignal.RemoveAllListeners();
    }
    gem.SetInteractable(entry && entry->IsMergeable() && !entry->IsPickedForMerge);
    gem.SetSelected(entry && entry == _selectedGem);
    display->SetPicked(entry && entry->IsPickedForMerge);
}

// The entry is stored before the cells are refreshed, because ShowEntry reads _selectedGem to mark
// them. Selecting a gem also takes away its new mark; null clears the selection and touches no
// gem.
void GemManualMergeScrollerDisplay::SetSelectedGem(GemManualMergeData* entry) {
    _selectedGem = entry;
    if (entry && entry->GemInstance) entry->GemInstance->SetIsNew(false);
    _ScrollView->RefreshActiveCells();
    for (ListCell* cell : _ScrollView->ActiveCells()) {
        auto* row = Cast<GridRowCell>(cell);
        if (!row) continue;
        for (const Weak<SceneObject>& item : row->ItemCells()) {
            auto* display = item ? item->GetComponent<GemManualMergeCellDisplay>() : nullptr;
            // Matches by gem, not by entry, so a cell is marked when its display holds the
            // selected entry's gem.
            if (display)
                display->Display().SetSelected(entry &&
                                               display->Display().GetGemInstance() == entry->GemInstance.Get());
        }
    }
}

// The screen.

void GemManualMergeDisplayController::OnWake() {
    // Needed before ResetData below, which does nothing without a manager.
    _manager = AGame::TryGetService<GemManualMergingManager>();
    _Scroller->SignalGemClicked.AddListener(this, &GemManualMergeDisplayController::OnSelected);
    if (_AddToMergeButton)
        _AddToMergeButton->ClickedSignal.AddListener(this, &GemManualMergeDisplayController::OnAddClicked);
    if (_RemoveFromMergeButton)
        _RemoveFromMergeButton->ClickedSignal.AddListener(this, &GemManualMergeDisplayController::OnRemoveClicked);
    if (_CombineButton)
        _CombineButton->ClickedSignal.AddListener(this, &GemManualMergeDisplayController::OnCombineClicked);
    ResetData();
    SignalEquipmentTypeFilterChanged.AddListener(this, &GemManualMergeDisplayController::ResetData);
    AInventoryDisplayWithFilterDisplay::OnWake();
}

void GemManualMergeDisplayController::OnShow() {
    // The gems may have been socketed, merged or won since the screen was last open. Not so while it asks whether to
    // fuse: coming back from that question, a no keeps the player's picks.
    if (!_askingToFuse) ResetData();
}

// Starts the screen over from the manager's entries and the current filter. A change of filter
// comes through here too, so it drops the picks and the selection. The order matters: the merge
// group is worked out from the new entries and the emptied picks, and the displays are drawn last
// from both.
void GemManualMergeDisplayController::ResetData() {
    if (!_manager) return;
    _gemDataList.clear();
    for (const Ref<GemManualMergeData>& entry : _manager->GetAllGemData()) {
        if (!EquipmentItemTypeFilter() || entry->GemInstance->ItemType() == EquipmentItemTypeFilter())
            _gemDataList.push_back(entry);
    }
    _gemsToMerge.clear();
    _selected = nullptr;
    _Scroller->SetSelectedGem(nullptr);
    RecalculateMergeGroup();
    RefreshDisplays();
}

// Selecting does not touch the picks, so the merge group stays as it is and only the displays are
// redrawn.
void GemManualMergeDisplayController::OnSelected(GemManualMergeData& entry) {
    _selected = &entry;
    _Scroller->SetSelectedGem(&entry);
    RefreshDisplays();
}

void GemManualMergeDisplayController::OnAddClicked() {
    // Only what may be merged is picked, and each gem once: a list of the same gem twice would spend it twice.
    if (!_selected || !_selected->IsMergeable() || _selected->IsPickedForMerge) return;
    _gemsToMerge.push_back(_selected);
    _selected->IsPickedForMerge = true;
    // The first pick decides what the others must match, so the group is redone before the
    // displays read it.
    RecalculateMergeGroup();
    RefreshDisplays();
}

void GemManualMergeDisplayController::OnRemoveClicked() {
    if (!_selected) return;
    // Does nothing when the selected entry was not picked. When the first pick goes, the next one
    // becomes the gem that the others must match.
    std::erase(_gemsToMerge, _selected);
    _selected->IsPickedForMerge = false;
    RecalculateMergeGroup();
    RefreshDisplays();
}

// Compares each listed entry with the first pick only. With no picks everything is in the group;
// once one gem is picked, entries that cannot be merged with it drop out and are shown as a
// different type.
void GemManualMergeDisplayController::RecalculateMergeGroup() {
    const GemInstance* first = _gemsToMerge.empty() ? nullptr : _gemsToMerge.front()->GemInstance.Get();
    for (const Ref<GemManualMergeData>& entry : _gemDataList)
        entry->IsInCurrentMergeGroup =
            !first || GemManualMergingManager::CanBeMergedWith(entry->GemInstance.Get(), first);
}

void GemManualMergeDisplayController::OnCombineClicked() {
    Combine();
}

// A coroutine, since it may wait for the player's answer. No picks, or a chance of 0 or less, end
// it without a message.
Task<> GemManualMergeDisplayController::Combine() {
    if (!_manager || _gemsToMerge.empty()) co_return;
    const float chance = _manager->GetSuccessChanceForItems(static_cast<int>(_gemsToMerge.size()));
    if (chance <= 0) co_return;
    // Only an uncertain fusion is asked about: a chance of 0.6 opens the window, a chance of 1
    // goes straight to Merge. Without a window or its setup, the fusion goes ahead unasked.
    if (chance < 1 && _ConfirmationWindow && _ConfirmationWindowSetup) {
        _ConfirmationWindowSetup->MainTextTerm().Set("CHANCE", Format(_SuccessChanceFormat, chance));
        const auto windows = AGame::TryGetService<WindowManager>();
        if (!windows) co_return;
        // Raised before the window opens, so that OnShow leaves the picks alone on the way back.
        _askingToFuse = true;
        // Lowers the flag on every way out of this block, be it a yes, a no or an exception. Left
        // raised, it would keep OnShow from ever resetting the screen again.
        const ScopeExit asked([this] { _askingToFuse = false; });
        const WindowReturnData answer =
            co_await windows->OpenWindowOnRoot(_ConfirmationWindow, _ConfirmationWindowSetup)->WaitForClosed();
        // Anything but an explicit true counts as a no, including a window closed without a
        // result.
        if (answer.TryCastResult<bool>() != true) co_return;
    }
    Merge();
}

void GemManualMergeDisplayController::Merge() {
    if (!_manager->TryMergeGems(_gemsToMerge)) {
        if (const auto messages = AGame::TryGetService<MessagesManager>())
            messages->SpawnHintPopupMessage(_MergeFailedText.ToString());
    }
    // Runs after success and failure alike, so no picks are carried over from an attempt.
    ResetData();
}

// Redraws everything from the controller's state and changes none of it, so it can be called after
// any step.
void GemManualMergeDisplayController::RefreshDisplays() {
    _Scroller->FillData(_gemDataList);
    // All slots go off first, then as many as the manager allows come on. With 5 slots in the
    // layout, a maximum of 3 and 2 picks, slots 0 and 1 show the picks, slot 2 is on but empty,
    // and the last two stay off.
    for (const Weak<GemDisplay>& slot : _GemsToMergeDisplays) {
        if (slot) slot->Owner().SetActive(false);
    }
    const int slots = _manager ? _manager->MaxMergeableGems() : 0;
    for (int i = 0; i < slots; ++i) {
        if (i >= std::ssize(_GemsToMergeDisplays) || !_GemsToMergeDisplays[i]) {
            Log::Error("Missing gem displays!");
            // Leaves only the slot loop; the selection, the states and the chance below are still
            // brought up to date.
            break;
        }
        GemDisplay& slot = *_GemsToMergeDisplays[i];
        slot.Owner().SetActive(true);
        const Ref<GemManualMergeData> entry = i < std::ssize(_gemsToMerge) ? _gemsToMerge[i] : nullptr;
        slot.SetGem(entry ? entry->GemInstance.Get() : nullptr);
        slot.SetSelected(entry && entry == _selected);
        // An empty slot gets an action too, with a null entry, so a click on it does nothing and
        // the action of an earlier pick is gone.
        OnClick(slot, this, [this, picked = Weak<GemManualMergeData>(entry.Get())] {
            if (picked) OnSelected(*picked);
        });
    }

    Set(_IsGemSelectedToggle, _selected != nullptr);
    if (_SelectedGemDisplay) _SelectedGemDisplay->SetGem(_selected ? _selected->GemInstance.Get() : nullptr);
    if (_selected) {
        const GemManualMergeData& entry = *_selected;
        // The same four conditions as the reasons below, so a reason other than Undefined is set
        // exactly when the gem cannot be merged. A condition added to one belongs in the other.
        const bool cannot = entry.IsEquipped || entry.IsLocked() || !entry.IsInCurrentMergeGroup || entry.IsMaxRarity;
        if (_SelectedGemState) {
            // A gem that cannot be merged is shown as such even if it is picked.
            _SelectedGemState->ApplyState(cannot                   ? SelectedGemState::CannotBeMerged
                                          : entry.IsPickedForMerge ? SelectedGemState::SelectedForMerge
                                                                   : SelectedGemState::SelectableForMerge);
        }
        if (_CannotMergeReasonState) {
            // The first match wins: a gem that is both equipped and locked reports Equipped, and a
            // different type is named only when nothing about the gem itself stands in the way.
            _CannotMergeReasonState->ApplyState(entry.IsEquipped               ? CannotMergeReason::Equipped
                                                : entry.IsLocked()             ? CannotMergeReason::Locked
                                                : entry.IsMaxRarity            ? CannotMergeReason::IsMaxRarity
                                                : !entry.IsInCurrentMergeGroup ? CannotMergeReason::DifferentType
                                                                               : CannotMergeReason::Undefined);
        }
    }
    if (_CurrentSuccessChanceText && _manager) {
        _CurrentSuccessChanceText->SetText(
            Format(_SuccessChanceFormat, _manager->GetSuccessChanceForItems(static_cast<int>(_gemsToMerge.size()))));
    }
    // Takes two picks or more; a single one leaves the toggle off.
    Set(_IsReadyToMergeToggle, _gemsToMerge.size() > 1);
}

}  // namespace Entities
