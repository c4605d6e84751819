/*
 * Draws a running battle pass as a scrolling list of tiers, a short summary and a window that
 * sells the next tier. The list controller turns the pass into item data, the list asks it for
 * cells, and a cell takes its pass and tier from its item. Cells hand claims straight to the pass;
 * a skip goes through the window, where the purchase button takes the price before the pass is
 * asked to raise the tier. The summary listens to the pass while it is shown. Tiers count from 0
 * in the code and from 1 on screen, so the last track tier has index MaxTrackTier() - 1.
 */
#include "Entities/BattlePass/BattlePassViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

REFLECT(ABattlePassRewardDisplay<>, AViewBehaviour) {
    FIELD(_ClaimButton);
    FIELD(_RewardState);
}

// The body is empty because the template base registers _RewardDisplay, and the plain reward cell
// above it registers the button and the state.
REFLECT(BattlePassRewardInstanceDisplay,
        ABattlePassRewardDisplay<Ref<IRewardInstance>, RewardInstanceDisplayController>) {}

REFLECT(BattlePassRewardGeneratorDisplay,
        ABattlePassRewardDisplay<const GeneratorRecord*, RewardGeneratorDisplayController>) {}

REFLECT_STRUCT(RewardDisplayPair) {
    FIELD(_Track).Required();
    FIELD(_Display).Required();
}

REFLECT(BattlePassScrollerItem, ListCell) {}

REFLECT(BattlePassTierDisplay, BattlePassScrollerItem) {
    FIELD(_TierText);
    FIELD(_SkipTierButton);
    FIELD(_SkipTierWindow);
    FIELD(_CurrentTierState);
    FIELD(_IsLastToggle);
    FIELD(_AreTiersSkippable);
    FIELD(_RewardDisplays);
}

REFLECT(BattlePassBonusBankDisplay, BattlePassScrollerItem) {
    FIELD(_MainState);
    FIELD(_DescParams);
    FIELD(_RewardDisplay);
    FIELD(_ClaimButton);
}

// The required fields are used below without a null test. Header and footer are optional, and a
// missing template leaves that cell out of the list.
REFLECT(BattlePassScrollerController, AViewBehaviour) {
    FIELD(_Scroller).Required();
    FIELD(_ScrollerDirection);
    FIELD(_HeaderScrollerTemplate);
    FIELD(_TierScrollerTemplate).Required();
    FIELD(_FooterScrollerTemplate);
    FIELD(_ScrollToTierTweenTime).Min(0);
}

REFLECT(BattlePassDisplay, AViewBehaviour) {
    FIELD(_BattlePassID);
    FIELD(_VisualSwitcher);
    FIELD(_LocalizedStrings);
    FIELD(_GraphicColors);
    FIELD(_ImageSprites);
    FIELD(_Templates);
    // The four separate switchers above stay registered so that older data still loads into them;
    // this step runs after loading and hands them to the bundle.
    type.AfterLoad(&BattlePassDisplay::MigrateLegacySwitchers);
    FIELD(_CurrentTierText);
    FIELD(_RewardProgressText);
    FIELD(_RewardProgressSlider);
    FIELD(_SeasonTimer);
    FIELD(_SeasonState);
    FIELD(_ProgressState);
    FIELD(_HighestPassUnlockedState);
    FIELD(_IsMultiPassToggle);
    FIELD(_AvailableToggle);
    FIELD(_IgnoreClaimState);
}

REFLECT(BattlePassDisplayComponent, AUniqueSeasonModuleComponent<BattlePassSeasonModule>) {
    FIELD(_Display);
}

REFLECT(ActiveBattlePassDisplayComponent, AUniqueSeasonModuleComponent<MultiBattlePassSeasonModule>) {
    FIELD(_Display);
}

REFLECT(BattlePassPointsMultiplierComponent, AUniqueSeasonModuleComponent<BattlePassPointsMultiplierSeasonModule>) {
    FIELD(_MultiplierText);
    FIELD(_NumberFormatter);
}

REFLECT(BattlePassWindowContext, Object) {}

REFLECT(BattlePassSkipTierWindow, AWindowController) {
    FIELD(_PurchaseButton).Required();
    FIELD(_TierRewards);
}

BattlePassSeasonModule* FindRunningBattlePass(const Ref<SeasonModuleID>& id) {
    return FindRunningBattlePass(AGame::TryGetService<SeasonalityManager>().Get(), id);
}

// Null has three causes that callers cannot tell apart: no season service, no id, or no active
// pass of that id.
BattlePassSeasonModule* FindRunningBattlePass(const SeasonalityManager* seasons, const Ref<SeasonModuleID>& id) {
    return seasons && id ? seasons->TryGetActiveUniqueModule<BattlePassSeasonModule>(*id) : nullptr;
}

namespace {

// Lets views treat a toggle as optional: one that is not assigned is skipped.
void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

}  // namespace

// A reward cell.

void ABattlePassRewardDisplay<>::OnShow() {
    // Connected while the cell is shown and disconnected in OnHide, so a cell that the list
    // switches off and on again does not gather a second connection and report one click twice.
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &ABattlePassRewardDisplay<>::OnClaimClicked);
}

void ABattlePassRewardDisplay<>::OnHide() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &ABattlePassRewardDisplay<>::OnClaimClicked);
}

// The cell passes the click on without claiming, since it stores neither tier nor track; the tier
// cell adds both in its listener. The button needs no null test here because its own click is what
// leads to this call.
void ABattlePassRewardDisplay<>::OnClaimClicked() {
    OnClaimButtonClickedSignal.Dispatch(&_ClaimButton->Owner());
}

// Pressing follows the same state as the look, so a locked or already claimed reward stays visible
// with a button that does not respond.
void ABattlePassRewardDisplay<>::SetState(BattlePassTierState state) {
    if (_RewardState) _RewardState->ApplyState(state);
    if (_ClaimButton) _ClaimButton->SetInteractable(state == BattlePassTierState::Unclaimed);
}

void BattlePassRewardInstanceDisplay::Initialize(BattlePassSeasonModule& module, int tierIndex,
                                                 const BattlePassTrackDefinition& track) {
    SetReward(module.GetTierReward(tierIndex, track));
}

// Cleaning comes before the null test: a reused cell would otherwise go on showing the reward of
// the tier it had before when the new tier has none.
void BattlePassRewardInstanceDisplay::SetReward(Ref<IRewardInstance> reward) {
    if (!_RewardDisplay) return;
    _RewardDisplay->CleanDisplay();
    if (reward) _RewardDisplay->SetRewardInstance(std::move(reward));
}

void BattlePassRewardGeneratorDisplay::Initialize(BattlePassSeasonModule& module, int tierIndex,
                                                  const BattlePassTrackDefinition& track) {
    SetReward(module.GetTierGeneratorRecord(tierIndex, track));
}

// Cleans first for the same reason as the instance cell. The display takes a list of records, so
// the single record is wrapped in a list of one.
void BattlePassRewardGeneratorDisplay::SetReward(const GeneratorRecord* reward) {
    if (!_RewardDisplay) return;
    _RewardDisplay->CleanDisplay();
    if (reward) _RewardDisplay->DisplayReward(std::vector<const GeneratorRecord*>{reward});
}

// A tier cell.

void BattlePassTierDisplay::OnEnable() {
    if (_SkipTierButton) _SkipTierButton->ClickedSignal.AddListener(this, &BattlePassTierDisplay::OnSkipClicked);
    if (_SkipTierButton) _SkipTierButton->SetHeldOnAppearing(true);
}

void BattlePassTierDisplay::OnDisable() {
    if (_SkipTierButton) _SkipTierButton->ClickedSignal.RemoveListener(this, &BattlePassTierDisplay::OnSkipClicked);
}

// Everything needed from the item is read before the base call, because the move leaves data
// empty. A null item, an item of another kind or a pass that is gone gives no module and tier -1,
// the two values that UpdateDisplay and the click handlers test before they act.
void BattlePassTierDisplay::SetData(std::shared_ptr<const BattlePassScrollerItemData> data) {
    const auto* tier = dynamic_cast<const BattlePassScrollerTierData*>(data.get());
    _module = tier ? tier->Module : nullptr;
    _battlePassClaimMode = data ? data->GetBattlePassClaimMode() : BattlePassClaimMode::Single;
    _tierIndex = tier && _module ? tier->TierIndex : -1;
    BattlePassScrollerItem::SetData(std::move(data));
    if (_module) UpdateDisplay();
}

void BattlePassTierDisplay::UpdateDisplay() {
    if (!_module || _tierIndex < 0) return;
    BattlePassSeasonModule& pass = *_module;
    const int current = pass.CurrentTier();
    // Index 0 reads as tier 1.
    if (_TierText) _TierText->SetVariable("TIER", _tierIndex + 1);
    if (_CurrentTierState) {
        // With the current tier at index 4, cell 4 is Current, cell 5 is Next, cells 0 to 3 are
        // Unlocked and cells from 6 on are Locked. Next has to be tested before the fallback,
        // which would otherwise call cell 5 Locked.
        _CurrentTierState->ApplyState(_tierIndex == current       ? TierState::Current
                                      : _tierIndex == current + 1 ? TierState::Next
                                      : _tierIndex < current      ? TierState::Unlocked
                                                                  : TierState::Locked);
    }
    // MaxTrackTier() is a count: with 10 track tiers the last cell has index 9, and 9 + 1 == 10.
    Set(_IsLastToggle, _tierIndex + 1 == pass.MaxTrackTier());
    const bool skippable = pass.Template() && pass.Template()->AreTiersSkippable();
    Set(_AreTiersSkippable, skippable && _tierIndex < pass.MaxTrackTier());
    // The skip buys the tier after the current one, and is offered only where it would raise the tier.
    if (_SkipTierButton) {
        _SkipTierButton->Owner().SetActive(skippable && _tierIndex == current + 1 && pass.CanSkipTier());
    }
    UpdateRewardDisplays();
}

// Expects a bound cell, as it uses _module without a test; both callers check it first.
void BattlePassTierDisplay::UpdateRewardDisplays() {
    BattlePassSeasonModule& pass = *_module;
    for (const auto& [track, display] : _RewardDisplays) {
        // A track that the pass has no saved data for is not one of its tracks, and its cell is left as it is.
        if (!track || !display || !pass.TryGetTrackData(*track)) continue;
        // This method runs again at each refresh and after a successful claim. Without the removal
        // the listeners would pile up and one click would try to claim several times. It also
        // drops listeners that other code has put on this signal.
        display->OnClaimButtonClickedSignal.RemoveAllListeners();
        display->Initialize(pass, _tierIndex, *track);
        display->SetState(pass.GetRewardState(_tierIndex, *track));
        // The lambda holds its own reference to the track but reads the tier from the cell when
        // clicked, so it claims for the tier that the cell is bound to at that moment.
        display->OnClaimButtonClickedSignal.AddListener(
            this, [this, track](SceneObject* button) { OnClaimClicked(track, button); });
    }
}

// The pass decides whether the claim goes through, under the claim mode that came with the item.
// After a success all the tier's rewards are drawn again, not just the clicked one, because a
// claim mode may cover more than one track.
void BattlePassTierDisplay::OnClaimClicked(const Ref<BattlePassTrackDefinition>& track, SceneObject* button) {
    if (!_module || _tierIndex < 0) return;
    if (_module->TryClaimReward(_battlePassClaimMode, _tierIndex, track, button)) UpdateRewardDisplays();
}

// Nothing is bought here. The window gets the pass's id instead of a pointer and looks the running
// pass up again when it prepares to open.
void BattlePassTierDisplay::OnSkipClicked() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!_module || !_SkipTierWindow || !windows) return;
    windows->OpenWindowOnRoot(_SkipTierWindow, New<BattlePassWindowContext>(_module->ID()));
}

// The bonus-bank cell.

void BattlePassBonusBankDisplay::OnWake() {
    // Connected once when the cell wakes, whatever pass it shows later; OnClaimClicked reads the
    // pass at the time of the click and does nothing while there is none.
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &BattlePassBonusBankDisplay::OnClaimClicked);
}

void BattlePassBonusBankDisplay::SetData(std::shared_ptr<const BattlePassScrollerItemData> data) {
    const auto* footer = dynamic_cast<const BattlePassScrollerFooterData*>(data.get());
    if (footer) _module = footer->Module;
    BattlePassScrollerItem::SetData(std::move(data));
    if (footer) UpdateDisplay();
}

// The order of the tests decides. With 10 track tiers and 13 in total, tiers 0 to 8 are Disabled.
// From tier 9 on a claimable bank is ReadyToClaim; with nothing to claim, tiers 9 to 11 are Empty
// and tier 12 is Completed. Testing for Completed before the claim would hide a last payout that
// still waits.
BattlePassBonusBankDisplay::BonusBankState BattlePassBonusBankDisplay::StateOf(const BattlePassSeasonModule& pass) {
    if (pass.CurrentTier() < pass.MaxTrackTier() - 1) return BonusBankState::Disabled;
    if (pass.IsBonusBankClaimable()) return BonusBankState::ReadyToClaim;
    if (pass.CurrentTier() < pass.TotalTiers() - 1) return BonusBankState::Empty;
    return BonusBankState::Completed;
}

void BattlePassBonusBankDisplay::UpdateDisplay() {
    if (!_module) return;
    const BattlePassSeasonModule& pass = *_module;
    if (_RewardDisplay) _RewardDisplay->CleanDisplay();
    // The claim is there only while the bank holds something to pay, so an empty bank never looks claimable.
    const bool claimable = pass.IsBonusBankClaimable();
    if (_ClaimButton) {
        _ClaimButton->SetInteractable(claimable);
        _ClaimButton->Owner().SetActive(claimable);
    }
    if (_MainState) _MainState->ApplyState(StateOf(pass));
    if (_RewardDisplay) {
        _RewardDisplay->SetRewardInstance(
            CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(pass.GetBonusBankReward()));
    }
    if (_DescParams) {
        // The count of track tiers is also the number that the last track tier shows on screen,
        // since its index is one lower.
        _DescParams->SetVariable("MAXTIER", pass.MaxTrackTier());
        _DescParams->SetVariable("APVALUE", pass.BonusBankRequiredPoints());
    }
}

// Draws again whether or not the claim was accepted, so the button and the state follow what the
// pass says now. There is no button object to hand over, hence the null.
void BattlePassBonusBankDisplay::OnClaimClicked() {
    if (!_module) return;
    _module->TryClaimBonusBankReward(nullptr);
    UpdateDisplay();
}

// The tier list.

void BattlePassScrollerController::OnWake() {
    _manager = AGame::TryGetService<SeasonalityManager>();
    if (!_manager) Log::Error("SeasonalityManager not found!");
    // Gives a cell the chance to let go of its content before the list uses it for another item.
    // Cells of other types fail the cast and are passed over.
    _Scroller->CellWillRecycleSignal.AddListener(this, [](ListCell& cell) {
        if (auto* item = Cast<BattlePassScrollerItem>(&cell)) item->Clear();
    });
    AViewBehaviour::OnWake();
}

// An id with no running pass leaves the list as it was, whereas a null pointer given to the
// overload below empties the item data.
void BattlePassScrollerController::SetBattlePass(const Ref<SeasonModuleID>& id) {
    if (BattlePassSeasonModule* pass = FindRunningBattlePass(_manager.Get(), id)) SetBattlePass(pass);
}

void BattlePassScrollerController::SetBattlePass(BattlePassSeasonModule* pass) {
    _module = pass;
    // The items have to exist before the list is bound, because binding makes it ask for counts,
    // sizes and cells, and those answers come from _itemData.
    PopulateItemData();
    // The first binding makes the list ask for its cells; later ones wait for Refresh.
    if (_Scroller->DataSource() != this) _Scroller->SetDataSource(this);
}

// Item order is cell order. With 10 track tiers, a header and a footer there are 12 items: the
// header at 0, tiers 0 to 9 at 1 to 10 and the bank at 11. Items copy the claim mode, so a mode
// set later reaches the cells after the next SetBattlePass.
void BattlePassScrollerController::PopulateItemData() {
    _itemData.clear();
    if (!_module) return;
    if (_HeaderScrollerTemplate)
        _itemData.push_back(std::make_shared<BattlePassScrollerHeaderData>(_module, _battlePassClaimMode));
    for (int tier = 0; tier < _module->MaxTrackTier(); ++tier)
        _itemData.push_back(std::make_shared<BattlePassScrollerTierData>(_module, _battlePassClaimMode, tier));
    if (_FooterScrollerTemplate)
        _itemData.push_back(std::make_shared<BattlePassScrollerFooterData>(_module, _battlePassClaimMode));
}

// Does nothing until a pass has been bound. The items are not rebuilt: they point to the pass, so
// reloaded cells read its present tier and rewards through them.
void BattlePassScrollerController::Refresh() {
    if (_Scroller->DataSource() == this) _Scroller->ReloadKeepingPosition();
}

void BattlePassScrollerController::ScrollToTier(int tier) {
    _Scroller->JumpToDataIndex(
        tier, {.ViewOffset = 0.5f, .CellOffset = 0, .UseSpacing = true, .Seconds = _ScrollToTierTweenTime});
}

// Picks the template by the item's actual type. The three item types are final and unrelated to
// one another, so the order of the tests does not matter.
const BattlePassScrollerItem* BattlePassScrollerController::TemplateOf(const BattlePassScrollerItemData& item) const {
    if (dynamic_cast<const BattlePassScrollerTierData*>(&item)) return _TierScrollerTemplate.Get();
    if (dynamic_cast<const BattlePassScrollerHeaderData*>(&item)) return _HeaderScrollerTemplate.Get();
    if (dynamic_cast<const BattlePassScrollerFooterData*>(&item)) return _FooterScrollerTemplate.Get();
    return nullptr;
}

// Measured on the template, so no live cell is needed to lay out the list. Width counts in a
// horizontal list and height in a vertical one. An index outside the item data throws.
float BattlePassScrollerController::GetCellViewSize(ListView& list, int dataIndex) {
    const BattlePassScrollerItem* cell = TemplateOf(*_itemData.at(dataIndex));
    if (!cell) return 0;
    return _ScrollerDirection == ScrollerDirection::Horizontal ? cell->Size().x : cell->Size().y;
}

ListCell* BattlePassScrollerController::GetCellView(ListView& list, int dataIndex) {
    const std::shared_ptr<const BattlePassScrollerItemData>& item = _itemData.at(dataIndex);
    const BattlePassScrollerItem* cellTemplate = TemplateOf(*item);
    if (!cellTemplate) return nullptr;
    // The cell may have shown another item before, so it is bound again each time it is handed
    // out. It shares ownership of the item, which therefore outlives a rebuild of _itemData while
    // the cell still holds it.
    BattlePassScrollerItem& cell = list.GetCellView(*cellTemplate);
    cell.SetData(item);
    return &cell;
}

// The summary.

void BattlePassDisplay::OnWake() {
    AViewBehaviour::OnWake();
    AGame::OnServiceWeak<SeasonalityManager>({this, &BattlePassDisplay::OnManager});
}

void BattlePassDisplay::OnDestroy() {
    // Has to name the same object and method as the request in OnWake; otherwise the request would
    // outlive this display.
    AGame::CancelOnServiceWeak<SeasonalityManager>({this, &BattlePassDisplay::OnManager});
    AViewBehaviour::OnDestroy();
}

void BattlePassDisplay::OnShow() {
    AViewBehaviour::OnShow();
    _manager = AGame::TryGetService<SeasonalityManager>();
    if (!_manager) Log::Error("SeasonalityManager not found!");
    // A configured id overrides any pass given from outside, and clears it when no such pass is
    // running. Without an id the pass set by a component stays.
    if (_BattlePassID) SetModule(FindRunningBattlePass(_BattlePassID));
    Follow(true);
    // Points earned while the summary was hidden were not heard, so it reads everything afresh on
    // showing.
    UpdateData();
}

void BattlePassDisplay::OnHide() {
    Follow(false);
    AViewBehaviour::OnHide();
}

// Both signals lead to a full update, and the same pair must be removed as was added. It acts on
// the current _module, so a change of pass has to disconnect before _module is replaced.
void BattlePassDisplay::Follow(bool follow) {
    if (!_module) return;
    if (follow) {
        _module->ProgressPointsChanged.AddListener(this, &BattlePassDisplay::OnPointsChanged);
        _module->TierLevelUp.AddListener(this, &BattlePassDisplay::OnPointsChanged);
    } else {
        _module->ProgressPointsChanged.RemoveListener(this, &BattlePassDisplay::OnPointsChanged);
        _module->TierLevelUp.RemoveListener(this, &BattlePassDisplay::OnPointsChanged);
    }
}

void BattlePassDisplay::MigrateLegacySwitchers() {
    _VisualSwitcher.TryMigrateSwitchers({_LocalizedStrings, _GraphicColors, _ImageSprites, _Templates});
}

// The subscriptions move with the pass, however it is given: a shown summary that went on hearing the pass it had, and
// not the one it shows, would show the other pass's tier.
void BattlePassDisplay::SetModule(BattlePassSeasonModule* pass) {
    Follow(false);
    _module = pass;
    if (IsVisible()) Follow(true);
    UpdateData();
}

void BattlePassDisplay::SetModule(const Ref<SeasonModuleID>& id) {
    if (!id) return;
    _manager = AGame::TryGetService<SeasonalityManager>();
    SetModule(FindRunningBattlePass(id));
}

// Needs a bound pass. The first match wins: a locked or unseen pass hides waiting rewards, and
// waiting rewards hide completion. Completed comes before the bank test, so a pass with 10 track
// tiers and no bank is Completed at tier 9 instead of InBonusBank. With a bank of 3 tiers, tiers 9
// to 11 are InBonusBank and tier 12 is Completed.
BattlePassDisplayState BattlePassDisplay::GetDisplayState() const {
    const BattlePassSeasonModule& pass = *_module;
    if (!pass.IsBattlePassUnlocked()) return BattlePassDisplayState::Locked;
    if (!pass.HasSeen()) return BattlePassDisplayState::NewSeason;
    // In a season with several passes, a reward waiting in any pass the multi pass reports on
    // counts, not just one of the pass shown.
    const bool waiting = (_multiPassModule && _multiPassModule->HasUnclaimedRewards()) || pass.HasUnclaimedRewards();
    if (!_IgnoreClaimState && waiting) return BattlePassDisplayState::ClaimReward;
    if (pass.CurrentTier() >= pass.TotalTiers() - 1) return BattlePassDisplayState::Completed;
    if (pass.CurrentTier() < pass.MaxTrackTier() - 1) return BattlePassDisplayState::InProgress;
    return BattlePassDisplayState::InBonusBank;
}

float BattlePassDisplay::Fill(const BattlePassSeasonModule& pass) {
    // At the top with no bank there is nothing left to fill.
    const int required = pass.RequiredPoints();
    if (required <= 0) return 1;
    // 50 of 200 points fill a quarter. Points beyond the requirement stay at 1, and the casts keep
    // the division from rounding down to 0.
    return std::clamp(static_cast<float>(pass.ProgressPoints()) / static_cast<float>(required), 0.0f, 1.0f);
}

// With no pass, service or parent season it switches availability off, resets the season state and
// stops; the texts, slider and timer keep their last values.
void BattlePassDisplay::UpdateData() {
    Set(_AvailableToggle, static_cast<bool>(_module));
    if (!_manager || !_module || !_module->ParentSeason()) {
        if (_SeasonState) _SeasonState->ApplyState(SeasonState{});
        return;
    }
    const BattlePassSeasonModule& pass = *_module;
    if (const auto* look = pass.ParentSeason()->TryGetModule<VisualPresetSeasonModule>()) {
        _VisualSwitcher.ApplyPresets(look->Presets());
    }
    // Applied after the season's look so that the pass's own presets have the last word.
    if (pass.VisualBundle()) _VisualSwitcher.ApplyPresets(pass.VisualBundle());
    if (_CurrentTierText) _CurrentTierText->SetVariable("TIER", pass.CurrentTier() + 1);
    if (_RewardProgressText) {
        _RewardProgressText->SetVariable("POINTS", pass.ProgressPoints());
        _RewardProgressText->SetVariable("REQUIRED", pass.RequiredPoints());
    }
    if (_RewardProgressSlider) _RewardProgressSlider->SetValue(Fill(pass));
    if (_SeasonTimer) _SeasonTimer->SetTimerID(pass.ParentSeason()->TimerID());
    _multiPassModule = pass.ParentSeason()->TryGetModule<MultiBattlePassSeasonModule>();
    Set(_IsMultiPassToggle, static_cast<bool>(_multiPassModule));
    // After the multi pass is found: its unclaimed rewards decide the claim state too.
    UpdateDisplayStates();
}

// Relies on the checks of UpdateData: the pass and its parent season must both exist.
void BattlePassDisplay::UpdateDisplayStates() {
    const BattlePassSeasonModule& pass = *_module;
    if (_SeasonState) _SeasonState->ApplyState(pass.ParentSeason()->CurrentState());
    if (_ProgressState) _ProgressState->ApplyState(GetDisplayState());
    // States are chosen by the track's index as text, so track 1 selects "1". With no unlocked
    // track the control keeps its previous state.
    if (const auto best = pass.GetHighestUnlockedTrack(); best && _HighestPassUnlockedState) {
        _HighestPassUnlockedState->ApplyState(std::to_string(best->Index()));
    }
}

// Passes a null module on as well, which unbinds the summary when the season has no such pass.
void BattlePassDisplayComponent::Refresh() {
    if (_Display) _Display->SetModule(Module());
}

// The base goes first here and last in TerminateModule, so the module is still at hand both when
// the listener is added and when it is removed.
void ActiveBattlePassDisplayComponent::InitializeModule() {
    AUniqueSeasonModuleComponent::InitializeModule();
    if (MultiBattlePassSeasonModule* multi = Module()) {
        multi->SignalOnActivePassChanged.AddListener(this, &ActiveBattlePassDisplayComponent::OnActivePassChanged);
    }
}

void ActiveBattlePassDisplayComponent::TerminateModule() {
    if (MultiBattlePassSeasonModule* multi = Module()) {
        multi->SignalOnActivePassChanged.RemoveListener(this, &ActiveBattlePassDisplayComponent::OnActivePassChanged);
    }
    AUniqueSeasonModuleComponent::TerminateModule();
}

// The multi pass stores an id, so the pass is looked up among the running ones at every refresh.
void ActiveBattlePassDisplayComponent::Refresh() {
    AUniqueSeasonModuleComponent::Refresh();
    const MultiBattlePassSeasonModule* multi = Module();
    if (!multi || !_Display) return;
    if (BattlePassSeasonModule* pass = FindRunningBattlePass(multi->GetActiveBattlePassModule())) {
        _Display->SetModule(pass);
    }
}

void BattlePassPointsMultiplierComponent::Refresh() {
    // The base keeps the toggle in step with the frame.
    AUniqueSeasonModuleComponent::Refresh();
    const BattlePassPointsMultiplierSeasonModule* module = Module();
    if (!module || !_MultiplierText) return;
    _MultiplierText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(module->PointsMultiplier())
                                              : std::to_string(module->PointsMultiplier()));
}

// The skip window.

void BattlePassSkipTierWindow::PrepareToOpenWindow(BattlePassWindowContext& context) {
    WindowController::PrepareToOpenWindow(context);
    _manager = AGame::TryGetService<SeasonalityManager>();
    _module = FindRunningBattlePass(_manager.Get(), context.BattlePassID());
    // Throwing here stops the opening before a price is shown for a pass that is not running.
    if (!_module) throw std::invalid_argument("Invalid BattlePassID.");
    // The window buys track tiers; the bank fills from points alone.
    if (_module->CurrentTier() >= _module->MaxTrackTier())
        throw std::invalid_argument("Battle Pass is already at max tier.");
    // Kept as a member because OnPurchased gives back this same amount. Asking the pass again
    // later could yield another price once the tier has moved.
    _price = _module->GetCurrentTierSkipCost();
    _PurchaseButton->SetPurchaseCost(_price);
    if (_TierRewards) {
        _TierRewards->CleanDisplay();
        // Gathers the next tier's rewards into one reward to show. At tier index 4 it reads index
        // 5 of each unlocked track; tracks without a definition, locked tracks and tiers with no
        // reward add nothing.
        const auto rewards = New<MultiRewardInstance>();
        for (const BattlePassTrackRecord& record : _module->Tracks()) {
            if (!record.TrackDefinition() || !_module->IsTrackUnlocked(*record.TrackDefinition())) continue;
            if (Ref<IRewardInstance> reward =
                    _module->GetTierReward(_module->CurrentTier() + 1, *record.TrackDefinition())) {
                rewards->AddReward(reward);
            }
        }
        _TierRewards->SetRewardInstance(rewards);
    }
}

void BattlePassSkipTierWindow::RefuseContext(const Ref<Object>&) const {
    throw std::invalid_argument("Invalid context type.");
}

void BattlePassSkipTierWindow::OnShow() {
    WindowController::OnShow();
    // Heard from showing until hiding, so a purchase made before the window is ready is handled
    // too.
    _PurchaseButton->SignalOnPurchaseSuccess.AddListener(this, &BattlePassSkipTierWindow::OnPurchased);
}

bool BattlePassSkipTierWindow::CanSkip() const {
    // The window buys track tiers; the bank fills from points alone.
    return _module && _module->CurrentTier() < _module->MaxTrackTier() && _module->CanSkipTier();
}

void BattlePassSkipTierWindow::OnWindowReady() {
    // The pass may have reached its top while the window opened. A window that is still opening cannot close, so it
    // waits until it is ready; a purchase in the meantime is given back.
    if (!CanSkip()) {
        Log::Warning("[BattlePassSkipTierWindow] Battle Pass is already at max tier.");
        CloseWindow();
    }
}

void BattlePassSkipTierWindow::OnHide() {
    _PurchaseButton->SignalOnPurchaseSuccess.RemoveListener(this, &BattlePassSkipTierWindow::OnPurchased);
    WindowController::OnHide();
}

// CanSkip runs first and also covers a pass that is gone, so TrySkipTier is reached with a live
// pass. The pass can still refuse, and both refusals share the refund. The window closes whether
// the skip succeeded or not, since its price and rewards belong to the tier it was opened for.
void BattlePassSkipTierWindow::OnPurchased() {
    // The button has taken the price already; a skip that is refused now must not keep it.
    if (!CanSkip() || !_module->TrySkipTier()) {
        if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>(); currencies && _price) {
            currencies->AddCurrency(_price);
        }
        Log::Warning("[BattlePassSkipTierWindow] The skip was refused; its price is given back");
    }
    CloseWindow();
}

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
