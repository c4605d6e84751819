/*
 * Runs two button-and-window pairs, one that merges gems in bulk and one that buys a batch of
 * upgrades. Each button keeps a toggle in step with its manager and, when tapped, either opens its
 * window or pops up a hint that there is nothing to do. Each window takes a snapshot from its
 * manager as it is prepared (gem groups, or a priced order), acts on that same snapshot when
 * confirmed, then closes. The gem grid reads the merge window's groups, so they have to be filled
 * before the grid is shown.
 */
#include "Entities/SocketedEquipment/Views/EquipmentButtons.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/SocketedEquipment/GemMergeManager.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/QuickUpgradeManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

// The button is used without a null check, so it has to be assigned; the toggle is optional and
// tested before each use.
REFLECT(GemMergeButton, AViewBehaviour) {
    FIELD(_Button).Required();
    FIELD(_GemMergeWindow).Required();
    FIELD(_Toggle);
    FIELD(_NoGemsToMergeMessage);
}

REFLECT(GemMergeWindowController, AWindowController) {
    FIELD(_MergeButton).Required();
}

REFLECT(GemMergeScrollerDisplay, AViewBehaviour) {
    FIELD(_ScrollView).Required();
    FIELD(_ToggleEmpty);
    FIELD(_GemsRowTemplate).Required();
    FIELD(controller).Required();
}

REFLECT(QuickUpgradeButton, AViewBehaviour) {
    FIELD(_Button).Required();
    FIELD(_QuickUpgradeWindow).Required();
    FIELD(_Toggle);
    FIELD(_NothingToUpgradeMessage);
}

REFLECT(QuickUpgradeWindowController, AWindowController) {
    FIELD(_UpgradeButton).Required();
    FIELD(_CancelButton);
    FIELD(_PowerText);
    FIELD(_NumberFormatter);
    FIELD(_PriceDisplay);
}

// Without a messages manager the hint is dropped silently, so callers may pass null.
static void Hint(const LocalizedString& text, Button& at, MessagesManager* messages) {
    if (messages) messages->SpawnHintPopupMessage(text.ToString(), Color::WHITE, &at.Owner(), nullptr, 0, 1);
}

// The automatic merge.

void GemMergeButton::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _gemMergeManager = AGame::TryGetService<GemMergeManager>();
    _messagesManager = AGame::TryGetService<MessagesManager>();
}

void GemMergeButton::OnShow() {
    _Button->ClickedSignal.AddListener(this, &GemMergeButton::OnClicked);
    if (_gemMergeManager) _gemMergeManager->SignalMergeAvailabilityChanged.AddListener(this, &GemMergeButton::Refresh);
    // Changes signalled while the button was hidden were not heard, so the toggle is brought up to
    // date on each show.
    Refresh();
}

void GemMergeButton::OnHide() {
    _Button->ClickedSignal.RemoveListener(this, &GemMergeButton::OnClicked);
    if (_gemMergeManager)
        _gemMergeManager->SignalMergeAvailabilityChanged.RemoveListener(this, &GemMergeButton::Refresh);
}

void GemMergeButton::Refresh() {
    if (_Toggle) _Toggle->SetState(_gemMergeManager && _gemMergeManager->AreAnyGemsMergeable());
}

void GemMergeButton::OnClicked() {
    // Availability is asked again at the tap instead of being read from the toggle, which is
    // optional and only shows the state.
    if (!_gemMergeManager || !_gemMergeManager->AreAnyGemsMergeable())
        return Hint(_NoGemsToMergeMessage, *_Button, _messagesManager.Get());
    AGame::Service<WindowManager>()->OpenWindowOnRoot(_GemMergeWindow);
}

void GemMergeWindowController::PrepareToOpenWindow() {
    _gemMergeManager = AGame::Service<GemMergeManager>();
    // The reload comes before the groups are read, so that they reflect the gems as the window
    // opens. `_groups` is the window's own copy, which both the grid and Merge() use.
    _gemMergeManager->ReloadGems();
    _groups = _gemMergeManager->MergeableGems();
    _MergeButton->ClickedSignal.AddListener(this, &GemMergeWindowController::OnMergeClicked);
}

void GemMergeWindowController::OnWindowClosed(bool onPreload) {
    _MergeButton->ClickedSignal.RemoveListener(this, &GemMergeWindowController::OnMergeClicked);
    WindowController::OnWindowClosed(onPreload);
}

// The merge has to run before the window closes, while the groups are still those the player was
// shown.
void GemMergeWindowController::OnMergeClicked() {
    Merge();
    CloseWindow();
}

void GemMergeWindowController::Merge() {
    if (!_gemMergeManager) return;
    const GemMergeManager::Gems made = _gemMergeManager->MergeAll(_groups);
    // Emptying the groups keeps a second call from submitting the same gems again.
    _groups.clear();
    // A merge that made nothing (every group refused) has nothing to show in a claim window, and is not a merge.
    if (!made.empty()) _gemMergeManager->ClaimGems(made);
}

void GemMergeScrollerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    // Rows from an earlier link are dropped before the list gets its data source, so it counts
    // zero cells until OnShow fills the grid.
    _dataRows.clear();
    _ScrollView->SetDataSource(this);
}

// Flattens the merge groups into one list: groups of 3 and 2 gems give 5 entries. Without a
// controller the list stays empty and the grid shows its empty state.
void GemMergeScrollerDisplay::OnShow() {
    std::vector<Ref<GemInstance>> gems;
    if (controller) {
        for (const auto& group : controller->GetMergeableGems()) std::ranges::copy(group, std::back_inserter(gems));
    }
    FillData(std::move(gems));
}

void GemMergeScrollerDisplay::FillData(std::vector<Ref<GemInstance>> gems) {
    // A stable sort keeps gems of equal grid order in the sequence they came in, so the layout
    // does not shuffle between fills. Each reference must be non-null, as the key dereferences it.
    std::ranges::stable_sort(gems, {}, [](const Ref<GemInstance>& gem) { return GemGridOrder(*gem); });
    // Emptiness has to be read here, since the next statement moves the list away.
    if (_ToggleEmpty) _ToggleEmpty->SetState(gems.empty());
    _dataRows = InventoryItemsRow<GemInstance>::BuildFilledRows(
        std::move(gems), *_GemsRowTemplate, [this](SceneObject& cell, const Ref<GemInstance>& gem) {
            // The selection is read when a cell is filled, not when the rows are built, so cells
            // filled later show the current choice.
            ShowGemInGridCell(cell, gem, _selectedGem.Get(), this,
                              [this](GemDisplay& display) { SignalGemClicked.Dispatch(display); });
        });
    // The list takes its cell count and heights from `_dataRows`, so it is reloaded only once the
    // new rows are in place.
    _ScrollView->ReloadKeepingPosition();
}

std::vector<Ref<GemInstance>> GemMergeScrollerDisplay::Gems() const {
    std::vector<Ref<GemInstance>> gems;
    for (const auto& row : _dataRows) std::ranges::copy(row.Items(), std::back_inserter(gems));
    return gems;
}

// The stored gem serves cells filled later; the call on the list deals with the grid as it stands.
void GemMergeScrollerDisplay::SetSelectedGem(GemInstance* gem) {
    _selectedGem = gem;
    MarkSelectedGemInGrid(*_ScrollView, gem);
}

// The quick upgrade.

void QuickUpgradeButton::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipmentManager = AGame::TryGetService<SocketedEquipmentManager>();
    _quickUpgradeManager = AGame::TryGetService<QuickUpgradeManager>();
    _messagesManager = AGame::TryGetService<MessagesManager>();
}

void QuickUpgradeButton::OnShow() {
    _Button->ClickedSignal.AddListener(this, &QuickUpgradeButton::OnClicked);
    // The signal comes from the equipment manager, although the answer in Refresh() comes from the
    // quick upgrade manager. A listener added through the EOF call has to be removed through its
    // EOF counterpart, as OnHide does.
    if (_equipmentManager)
        _equipmentManager->SignalAvailableUpgradesChanged.AddEOFListener(this, &QuickUpgradeButton::Refresh);
    Refresh();
}

void QuickUpgradeButton::OnHide() {
    _Button->ClickedSignal.RemoveListener(this, &QuickUpgradeButton::OnClicked);
    if (_equipmentManager)
        _equipmentManager->SignalAvailableUpgradesChanged.RemoveEOFListener(this, &QuickUpgradeButton::Refresh);
}

void QuickUpgradeButton::Refresh() {
    if (_Toggle) _Toggle->SetState(_quickUpgradeManager && _quickUpgradeManager->IsAnyUpgradable());
}

void QuickUpgradeButton::OnClicked() {
    if (!_quickUpgradeManager || !_quickUpgradeManager->IsAnyUpgradable())
        return Hint(_NothingToUpgradeMessage, *_Button, _messagesManager.Get());
    AGame::Service<WindowManager>()->OpenWindowOnRoot(_QuickUpgradeWindow);
}

void QuickUpgradeWindowController::PrepareToOpenWindow() {
    _UpgradeButton->ClickedSignal.AddListener(this, &QuickUpgradeWindowController::OnUpgradeClicked);
    if (_CancelButton) _CancelButton->ClickedSignal.AddListener(this, &QuickUpgradeWindowController::OnCancelClicked);
    // An order left over from an earlier preparation is disposed of before its reference is
    // overwritten.
    if (_order) _order->Dispose();
    _quickUpgradeManager = AGame::Service<QuickUpgradeManager>();
    // Price and power below are read from this one order, and the same order is executed on
    // confirmation, so the player buys what was displayed.
    _order = _quickUpgradeManager->RecalculateOrder();
    if (_PriceDisplay) _PriceDisplay->SetAmount(_order->GetSoftCurrencyAmount());
    if (_PowerText) {
        const float power = _order->GetFutureHeroPower();
        _PowerText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(power) : Format("{0:0}", power));
    }
}

void QuickUpgradeWindowController::OnWindowClosed(bool onPreload) {
    _UpgradeButton->ClickedSignal.RemoveListener(this, &QuickUpgradeWindowController::OnUpgradeClicked);
    if (_CancelButton)
        _CancelButton->ClickedSignal.RemoveListener(this, &QuickUpgradeWindowController::OnCancelClicked);
    if (_order) _order->Dispose();
    // Clearing the reference after disposal keeps the next PrepareToOpenWindow from disposing of
    // the same order twice.
    _order = nullptr;
    WindowController::OnWindowClosed(onPreload);
}

void QuickUpgradeWindowController::OnUpgradeClicked() {
    // The order is executed before closing, because OnWindowClosed disposes of it.
    if (_order && _quickUpgradeManager) _quickUpgradeManager->TryExecuteQuickUpgradeOrder(*_order);
    CloseWindow();
}

void QuickUpgradeWindowController::OnCancelClicked() {
    // The order is never executed on this path; OnWindowClosed disposes of it.
    CloseWindow();
}

}  // namespace Entities
