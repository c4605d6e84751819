/*
 * Drives the battle pass screens: track heads, the unlock window, the panel with its tier list,
 * and the switch between the passes of a multi pass. The views find the running pass by id when
 * they are shown or given one, listen to its signals while they use it, and must remove each
 * listener from the same pass they added it to. A track head opens the unlock window with the pass
 * and track as context, and that window closes when a track is unlocked. In a multi pass, the pass
 * on display and the pass that earns points are separate: browsing changes the first, and only the
 * activate button changes the second.
 */
#include "Entities/BattlePass/BattlePassPanels.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutGroups.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(BattlePassTrackContext, Object) {}

REFLECT(BattlePassTrackController, AViewBehaviour) {
    FIELD(_OfferDisplay);
    FIELD(_OpenUnlockWindowButton);
    FIELD(_UnlockWindow);
    FIELD(_UnlockedToggle);
    FIELD(_OfferAvailableToggle);
    FIELD(_VisualSwitchers);
}

REFLECT(BattlePassUnlockWindowController, AWindowController) {
    FIELD(_OfferDisplay);
    FIELD(_TogglePurchaseAll);
    FIELD(_RewardContainer);
    FIELD(_UnlockableRewardDisplay);
    FIELD(_ClaimableRewardDisplay);
    FIELD(_VisualSwitchers);
}

REFLECT(BattlePassPanelController, AViewBehaviour) {
    FIELD(_ModuleID).Required();
    FIELD(_OverrideClaimMode);
    FIELD(_ClaimAllButton);
    FIELD(_ClaimAllRewardsShowThreshold);
    FIELD(_HasRewardsToClaimToggle);
    FIELD(_ScrollerController);
    FIELD(_TracksControllers);
    FIELD(_NotificationHolder);
}

REFLECT_STRUCT(BattlePassTabRecord) {
    FIELD(_ID).Required();
    FIELD(_TabController).Required();
}

REFLECT(BattlePassWindow, AWindowController) {
    FIELD(_TabGroupController);
    FIELD(_PassTabsRecords);
}

REFLECT(SeasonSwapButton, Component) {
    FIELD(_Button);
    FIELD(_AvailableToggle);
    FIELD(_ActiveToggle);
    FIELD(_SelectedToggle);
    FIELD(_VisualSwitcher);
}

REFLECT(MultiBattlePassComponent, AUniqueSeasonModuleComponent<MultiBattlePassSeasonModule>) {
    FIELD(_BattlePassDisplay);
    FIELD(_SeasonSwapButton);
    FIELD(_BattlePassActivateButton);
    FIELD(_PassActiveToggle);
}

namespace {

// The toggles are optional, so a view without one simply skips that part.
void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

/// Every reward of the track up to the tier that is not claimed yet, like currencies summed.
Ref<IRewardInstance> OpenRewardsUpTo(const BattlePassSeasonModule& pass, int tier,
                                     const BattlePassTrackDefinition& track) {
    return CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(
        pass.GetTierRewardsUpToTier(tier, track, false));
}

}  // namespace

// A track's head.

void BattlePassTrackController::OnWake() {
    AViewBehaviour::OnWake();
    if (_OpenUnlockWindowButton) {
        _OpenUnlockWindowButton->ClickedSignal.AddListener(this, &BattlePassTrackController::OnOpenUnlockWindow);
    }
}

void BattlePassTrackController::OnDestroy() {
    if (_OpenUnlockWindowButton) {
        _OpenUnlockWindowButton->ClickedSignal.RemoveListener(this, &BattlePassTrackController::OnOpenUnlockWindow);
    }
    // The pass can outlive this view, so its signal has to let go of it here.
    Follow(false);
    AViewBehaviour::OnDestroy();
}

// Adds or removes the listener on whichever pass _module holds now. A caller that changes _module
// must therefore unfollow before the change and follow after it.
void BattlePassTrackController::Follow(bool follow) {
    if (!_module) return;
    if (follow) {
        _module->TrackUnlocked.AddListener(this, &BattlePassTrackController::OnTrackUnlocked);
    } else {
        _module->TrackUnlocked.RemoveListener(this, &BattlePassTrackController::OnTrackUnlocked);
    }
}

// Can be called again and again with other passes; the panel does so each time it is shown. All
// old state is cleared first, so an early return leaves a head that follows nothing and draws
// nothing.
void BattlePassTrackController::SetModuleID(BattlePassSeasonModule* pass, int trackIndex) {
    Follow(false);
    _module = nullptr;
    _trackDefinition = nullptr;
    _battlePassID = pass ? pass->ID() : nullptr;
    if (!_battlePassID || !_battlePassID->IsValid()) return;
    // The running pass is looked up by id again, and that one is followed, not the pointer handed
    // in.
    BattlePassSeasonModule* running = FindRunningBattlePass(_battlePassID);
    if (!running) {
        Log::Error("Could not get Battle Pass Module");
        return;
    }
    _module = running;
    // An index outside the pass's tracks leaves the track empty. With two tracks, index 2 still
    // follows the pass, but the head shows as not unlocked and gets no visuals.
    if (trackIndex >= 0 && trackIndex < std::ssize(running->Tracks())) {
        _trackDefinition = running->Tracks()[trackIndex].TrackDefinition();
    }
    Follow(true);
    UpdateVisuals();
}

void BattlePassTrackController::UpdateVisuals() {
    if (!_module) return;
    if (_OfferDisplay && _trackDefinition) RefreshOffer();
    Set(_UnlockedToggle, _trackDefinition && _module->IsTrackUnlocked(*_trackDefinition));
    if (_trackDefinition) _VisualSwitchers.ApplyPresets(_trackDefinition->Visual());
}

// Without a provider or a current offer the toggle goes off and the display keeps what it had. An
// offer that exists but is not available is still shown, with the toggle off.
void BattlePassTrackController::RefreshOffer() {
    if (!_module || !_trackDefinition) return;
    const Ref<ABaseOfferDefinitionProvider<>> provider = _module->TryGetTrackOffer(*_trackDefinition);
    const Ref<IBaseOffer> offer = provider ? provider->GetCurrentBaseOffer() : nullptr;
    Set(_OfferAvailableToggle, offer && offer->IsAvailable());
    if (offer && _OfferDisplay) _OfferDisplay->SetInstance(offer);
}

void BattlePassTrackController::OnTrackUnlocked(BattlePassTrackDefinition* track) {
    // The signal fires for any track of the pass; only this head's own track matters here.
    if (track && track == _trackDefinition.Get()) UpdateVisuals();
}

void BattlePassTrackController::OnOpenUnlockWindow() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    // All three are needed: the window to open, the track it is about, and the manager that opens
    // it. Without one of them the tap does nothing.
    if (!_UnlockWindow || !_trackDefinition || !windows) return;
    windows->OpenWindowOnRoot(_UnlockWindow, New<BattlePassTrackContext>(_module.Get(), _trackDefinition));
}

// The unlock window.

void BattlePassUnlockWindowController::PrepareToOpenWindow(BattlePassTrackContext& context) {
    WindowController::PrepareToOpenWindow(context);
    BattlePassSeasonModule* pass = context.Module.Get();
    const Ref<BattlePassTrackDefinition>& track = context.TackDefinition;
    if (pass && track && _OfferDisplay) {
        if (const Ref<ABaseOfferDefinitionProvider<>> provider = pass->TryGetTrackOffer(*track)) {
            _OfferDisplay->SetInstance(provider->GetCurrentBaseOffer());
        }
    }
    // Off by default, so every early end below leaves the purchase-all choice hidden.
    Set(_TogglePurchaseAll, false);
    if (track) {
        _VisualSwitchers.ApplyPresets(track->Visual());
        // SetRewardDisplays takes the pass from the window's current context and not from this
        // parameter, so the context has to be in place by now.
        SetRewardDisplays(*track);
    }
    if (!pass) return;
    // Remembered apart from the context, so that closing removes the listener from this very pass.
    _followed = pass;
    pass->TrackUnlocked.AddListener(this, &BattlePassUnlockWindowController::OnTrackUnlocked);
    // Of a multi pass that holds this pass, the first track bought may come as a bundle of all of them.
    const SeasonInstance* season = pass->ParentSeason();
    // A season may hold several multi passes; the predicate picks the one whose list contains this
    // pass.
    const auto* multi = season ? season->TryGetModule<MultiBattlePassSeasonModule>([&](MultiBattlePassSeasonModule& m) {
        return std::ranges::find(m.BattlePassModules(), pass->ID()) != m.BattlePassModules().end();
    })
                               : nullptr;
    if (multi && _TogglePurchaseAll) {
        const auto passes = multi->GetBattlePassModules();
        // One purchased track in any of the passes is enough to hide the bundle. With three
        // passes, the toggle is on only while all three have none.
        Set(_TogglePurchaseAll, std::ranges::none_of(passes, [](auto* each) { return each->IsAnyTrackPurchased(); }));
    }
}

void BattlePassUnlockWindowController::SetRewardDisplays(const BattlePassTrackDefinition& track) {
    BattlePassSeasonModule* pass = HasContext() ? CurrentContext().Module.Get() : nullptr;
    // Both lists are emptied before the pass is checked, so a window without a pass does not show
    // the rewards of an earlier opening.
    if (_UnlockableRewardDisplay) _UnlockableRewardDisplay->CleanDisplay();
    if (_ClaimableRewardDisplay) _ClaimableRewardDisplay->CleanDisplay();
    if (!pass) return;
    if (_UnlockableRewardDisplay) {
        // Tiers count from 0, so a pass with a MaxTrackTier of 30 is asked up to tier 29. This
        // list shows all that the track still has to give; the one below stops at the current tier
        // and shows what could be claimed at once.
        _UnlockableRewardDisplay->SetRewardInstance(OpenRewardsUpTo(*pass, pass->MaxTrackTier() - 1, track));
    }
    if (_ClaimableRewardDisplay) {
        _ClaimableRewardDisplay->SetRewardInstance(OpenRewardsUpTo(*pass, pass->CurrentTier(), track));
    }
    if (_RewardContainer) {
        // Twice: the lists' new heights are known only once the first pass has placed their tiles.
        Layout::Rebuild(_RewardContainer->Owner());
        Layout::Rebuild(_RewardContainer->Owner());
    }
}

void BattlePassUnlockWindowController::OnWindowClosing() {
    // Empty if the window was opened without a pass; then there is no listener to remove.
    if (_followed) _followed->TrackUnlocked.RemoveListener(this, &BattlePassUnlockWindowController::OnTrackUnlocked);
    _followed = nullptr;
    WindowController::OnWindowClosing();
}

void BattlePassUnlockWindowController::OnTrackUnlocked(BattlePassTrackDefinition*) {
    // Any track of the pass closes the window, not only the one it was opened for, since the
    // rewards and the purchase-all choice were worked out before the unlock.
    CloseWindow();
}

// The panel.

BattlePassClaimMode BattlePassPanelController::ClaimMode() const {
    // The panel's own setting wins, even before a pass is known. After it comes the pass's
    // default, and Single if there is no pass.
    if (_OverrideClaimMode.IsToggled()) return _OverrideClaimMode.Value();
    return _module ? _module->DefaultClaimMode() : BattlePassClaimMode::Single;
}

void BattlePassPanelController::OnShow() {
    AViewBehaviour::OnShow();
    // Looked up at every show, because another season may have started while the panel was hidden.
    _module = FindRunningBattlePass(_ModuleID);
    if (!_module) {
        Log::Error("Could not get Battle Pass Module");
        return;
    }
    // Comes before RefreshPanel because it may claim rewards on opening, and the button, toggle
    // and notification should show what is left after that.
    RegisterModule();
    if (_ClaimAllButton) {
        _ClaimAllButton->ClickedSignal.AddListener(this, &BattlePassPanelController::OnClaimAllButtonClicked);
    }
    RefreshPanel();
    if (_ScrollerController) {
        // The mode before the pass: the list's items take the mode when the pass builds them.
        _ScrollerController->SetBattlePassClaimMode(ClaimMode());
        _ScrollerController->SetBattlePass(_module.Get());
        // Not awaited: the panel goes on while the jump waits, and the token ends the wait if the
        // panel is destroyed.
        ScrollToCurrentTier(DestroyToken());
    }
}

void BattlePassPanelController::OnHide() {
    // Takes off the listeners but leaves _module set; the next OnShow replaces it.
    UnregisterModule();
    if (_ClaimAllButton) {
        _ClaimAllButton->ClickedSignal.RemoveListener(this, &BattlePassPanelController::OnClaimAllButtonClicked);
    }
    AViewBehaviour::OnHide();
}

// Needs a pass in _module and does not check for one; OnShow returns before this call if there is
// none.
void BattlePassPanelController::RegisterModule() {
    BattlePassSeasonModule& pass = *_module;
    pass.TrackUnlocked.AddListener(this, &BattlePassPanelController::OnTrackUnlocked);
    pass.TierLevelUp.AddListener(this, &BattlePassPanelController::OnTierLevelUp);
    pass.TierRewardClaimed.AddListener(this, &BattlePassPanelController::OnTierRewardClaimed);
    pass.MarkAsSeen();
    // The listeners above are already in place, so the panel also hears of rewards claimed here.
    if (ClaimMode() == BattlePassClaimMode::UponOpen) pass.TryClaimReward(BattlePassClaimMode::UponOpen, -1, nullptr);
    // A controller's place in the list is the index of its track, so the order of the list must
    // match the order of the pass's tracks. An empty place is skipped without moving the others.
    for (int index = 0; index < std::ssize(_TracksControllers); ++index) {
        if (_TracksControllers[index]) _TracksControllers[index]->SetModuleID(&pass, index);
    }
}

void BattlePassPanelController::UnregisterModule() {
    if (!_module) return;
    _module->TrackUnlocked.RemoveListener(this, &BattlePassPanelController::OnTrackUnlocked);
    _module->TierLevelUp.RemoveListener(this, &BattlePassPanelController::OnTierLevelUp);
    _module->TierRewardClaimed.RemoveListener(this, &BattlePassPanelController::OnTierRewardClaimed);
}

Task<> BattlePassPanelController::ScrollToCurrentTier(CancellationToken token) {
    // The list measures its cells in the frame it is shown; the jump waits for them.
    co_await NextFrame(token);
    // A frame has passed since the call, so the pass and the list are checked again.
    if (_module && _ScrollerController) {
        // A finished pass can be past its last tier: with a MaxTrackTier of 30, a current tier of
        // 30 scrolls to 29, while tier 4 scrolls to 4.
        _ScrollerController->ScrollToTier(std::min(_module->CurrentTier(), _module->MaxTrackTier() - 1));
    }
}

void BattlePassPanelController::RefreshPanel() {
    if (!_module) return;
    const bool waiting = _module->HasUnclaimedRewards();
    if (_ClaimAllButton) {
        // The button has its own threshold, while the toggle and the notification react to any
        // waiting reward. With a threshold of 3 and two rewards waiting, both are on and the
        // button is hidden.
        _ClaimAllButton->Owner().SetActive(_module->GetNumberOfUnclaimedRewards() >= _ClaimAllRewardsShowThreshold);
    }
    Set(_HasRewardsToClaimToggle, waiting);
    if (_NotificationHolder) _NotificationHolder->SetOwnNotificationEnabled(waiting);
}

void BattlePassPanelController::OnClaimAllButtonClicked() {
    if (!_module) return;
    // A threshold of 0 keeps the button visible with nothing to claim, so the tap checks for
    // itself.
    if (_module->HasUnclaimedRewards()) {
        _module->TryClaimReward(BattlePassClaimMode::All, -1, nullptr,
                                _ClaimAllButton ? &_ClaimAllButton->Owner() : nullptr);
    }
    RefreshPanel();
}

// Brings the list and the panel up to date without handing over the pass again or jumping to the
// current tier; those belong to OnShow.
void BattlePassPanelController::OnChanged() {
    if (_ScrollerController) _ScrollerController->Refresh();
    RefreshPanel();
}

// The window.

void BattlePassWindow::OnWindowOpening() {
    WindowController::OnWindowOpening();
    const Ref<SeasonModuleID>& id = CurrentContext().BattlePassID();
    // Without an id the window opens as it is set up, with no tab or pass chosen for it.
    if (!id) return;
    if (_TabGroupController) {
        const auto record = std::ranges::find_if(_PassTabsRecords, [&](const auto& each) { return each.ID() == id; });
        // An id without a tab record leaves the initial tab alone, and the multi pass below is
        // still told.
        if (record != _PassTabsRecords.end()) _TabGroupController->InitialTab = record->GetTabController();
    }
    // The window is live before it opens, so its multi pass shows the pass that earns by now; the named one takes
    // its place.
    const BattlePassSeasonModule* pass = FindRunningBattlePass(id);
    SeasonInstance* season = pass ? pass->ParentSeason() : nullptr;
    if (!season) return;
    MultiBattlePassSeasonModule* multi =
        season->TryGetModule<MultiBattlePassSeasonModule>([&](MultiBattlePassSeasonModule& each) {
            return std::ranges::find(each.BattlePassModules(), id) != each.BattlePassModules().end();
        });
    // Changes only what is shown. The active pass keeps earning, so opening the window on another
    // pass does not move the points.
    if (multi) multi->SetDisplayedBattlePassModule(id);
}

// The multi pass.

inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace MultiBattlePass {

// Clicks are heard only while the button is enabled; the pair in OnDisable keeps a second enabling
// from adding the listener twice.
void SeasonSwapButton::OnEnable() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &SeasonSwapButton::OnClicked);
}

void SeasonSwapButton::OnDisable() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &SeasonSwapButton::OnClicked);
}

void SeasonSwapButton::SetSeasonModuleID(Ref<SeasonModuleID> id) {
    _seasonModuleID = std::move(id);
    _module = FindRunningBattlePass(_seasonModuleID);
    // If the pass does not run or has no visuals, the button keeps its earlier look.
    if (_module && _module->VisualBundle()) _VisualSwitcher.ApplyPresets(_module->VisualBundle());
}

void SeasonSwapButton::SetButtonAvailable(bool available) {
    Set(_AvailableToggle, available);
}

void SeasonSwapButton::SetButtonSelected(bool selected) {
    Set(_SelectedToggle, selected);
}

void SeasonSwapButton::SetButtonActive(bool active) {
    Set(_ActiveToggle, active);
}

void MultiBattlePassComponent::InitializeModule() {
    AUniqueSeasonModuleComponent::InitializeModule();
    if (_BattlePassActivateButton) {
        _BattlePassActivateButton->ClickedSignal.AddListener(this, &MultiBattlePassComponent::SetPassActive);
    }
    for (const Weak<SeasonSwapButton>& button : _SeasonSwapButton) {
        if (button) {
            button->SignalSeasonSwapButtonClicked.AddListener(this,
                                                              &MultiBattlePassComponent::OnSeasonSwapButtonClicked);
        }
    }
    // This signal also brings in choices made elsewhere, such as the pass that BattlePassWindow
    // was opened for.
    if (MultiBattlePassSeasonModule* multi = Module()) {
        multi->SignalOnDisplayedPassChanged.AddListener(this, &MultiBattlePassComponent::OnDisplayedPassChanged);
    }
}

// Undoes InitializeModule, with the base call last, since Module() is still needed to reach the
// signal.
void MultiBattlePassComponent::TerminateModule() {
    if (_BattlePassActivateButton) {
        _BattlePassActivateButton->ClickedSignal.RemoveListener(this, &MultiBattlePassComponent::SetPassActive);
    }
    for (const Weak<SeasonSwapButton>& button : _SeasonSwapButton) {
        if (button) {
            button->SignalSeasonSwapButtonClicked.RemoveListener(this,
                                                                 &MultiBattlePassComponent::OnSeasonSwapButtonClicked);
        }
    }
    if (MultiBattlePassSeasonModule* multi = Module()) {
        multi->SignalOnDisplayedPassChanged.RemoveListener(this, &MultiBattlePassComponent::OnDisplayedPassChanged);
    }
    AUniqueSeasonModuleComponent::TerminateModule();
}

void MultiBattlePassComponent::Refresh() {
    // The base keeps the module's toggle in step.
    AUniqueSeasonModuleComponent::Refresh();
    const MultiBattlePassSeasonModule* multi = Module();
    if (!multi) return;
    // Goes back to the pass that earns, whatever was being browsed. That is why the toggle below
    // is set without comparing the two.
    _displayedBattlePassModule = multi->GetActiveBattlePassModule();
    if (_BattlePassDisplay) _BattlePassDisplay->SetModule(_displayedBattlePassModule);
    Set(_PassActiveToggle, true);
    UpdateSwapButtons();
}

void MultiBattlePassComponent::OnSeasonSwapButtonClicked(SeasonModuleID* id) {
    MultiBattlePassSeasonModule* multi = Module();
    if (!multi) return;
    // Stored before the signal goes out. The signal comes straight back to OnDisplayedPassChanged,
    // which finds its id here already and stops, so a click draws the pass once.
    _displayedBattlePassModule = Ref<SeasonModuleID>(id);
    multi->SetDisplayedBattlePassModule(_displayedBattlePassModule);
    ShowDisplayedPass();
}

void MultiBattlePassComponent::OnDisplayedPassChanged(SeasonModuleID* id) {
    // A click of a swap button comes back here after it has shown its pass.
    if (!id || id == _displayedBattlePassModule.Get()) return;
    // The signal carries a plain pointer; the view takes its own reference to keep the id.
    _displayedBattlePassModule = Ref<SeasonModuleID>(id);
    ShowDisplayedPass();
}

void MultiBattlePassComponent::ShowDisplayedPass() {
    const MultiBattlePassSeasonModule* multi = Module();
    if (!multi) return;
    UpdateSwapButtons();
    if (_BattlePassDisplay) _BattlePassDisplay->SetModule(_displayedBattlePassModule);
    // On only when the pass on display is also the one that earns, so browsing to another pass
    // turns it off.
    Set(_PassActiveToggle, _displayedBattlePassModule == multi->GetActiveBattlePassModule());
}

void MultiBattlePassComponent::SetPassActive() {
    MultiBattlePassSeasonModule* multi = Module();
    if (!multi || !_displayedBattlePassModule) return;
    // Must come before UpdateSwapButtons, which reads the active pass from the module again. The
    // pass on display stays the same.
    multi->SetActiveBattlePassModule(_displayedBattlePassModule);
    Set(_PassActiveToggle, true);
    UpdateSwapButtons();
}

// Matches buttons to passes by position. It uses the full list of ids and not
// GetBattlePassModules(), so a listed pass that is not running does not shift the buttons after
// it.
void MultiBattlePassComponent::UpdateSwapButtons() {
    const MultiBattlePassSeasonModule* multi = Module();
    if (!multi) return;
    const auto& ids = multi->BattlePassModules();
    const Ref<SeasonModuleID> active = multi->GetActiveBattlePassModule();
    for (size_t index = 0; index < _SeasonSwapButton.size(); ++index) {
        SeasonSwapButton* button = _SeasonSwapButton[index].Get();
        if (!button) continue;
        const bool available = index < ids.size();
        button->SetButtonAvailable(available);
        // With four buttons and three ids, button 3 is marked unavailable and the rest of its
        // state is left alone.
        if (!available) continue;
        button->SetSeasonModuleID(ids[index]);
        // Selected means on display, active means earning points. If A is active and the player
        // taps B, B is selected and A stays active until the activate button is pressed.
        button->SetButtonSelected(ids[index] == _displayedBattlePassModule);
        button->SetButtonActive(ids[index] == active);
    }
}

}  // namespace MultiBattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality

}  // namespace Entities
