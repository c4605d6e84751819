/*
 * Drives the window where one equipment item is worked on, and the screen part that leads to it.
 * Opening stores the item, selects the clicked gem and subscribes to the item, the currencies, the
 * gem inventory and the item displays; these events lead back to RefreshDetails, SetSelectedGem or
 * UnequipGem. RefreshDetails redraws the item and ends by reapplying the selection, so the two
 * stay in step. When a gem finds the sockets full, it may be held as pending until the player taps
 * the socketed gem it should replace. Subscriptions last from opening to closing, while button
 * handlers last only as long as the window is shown.
 */
#include "Entities/SocketedEquipment/Views/EquipmentItemDetailsWindowController.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/HeroSkins/Views/HeroDisplays.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemBonusRerollManager.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/Views/EquipmentItemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Entities/SocketedEquipment/Views/GemRerollViews.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

// Only the gem inventory is used without a null check, so it alone is required. The other controls
// are tested before use, which lets a layout leave them out.
REFLECT(EquipmentItemDetailsWindowController, AWindowController) {
    FIELD(_EquipmentDisplays);
    FIELD(_LevelUpPriceCurrencyDisplays);
    FIELD(_LevelUpAvailableToggle);
    FIELD(_IsAnyGemSelectedToggle);
    FIELD(_SelectedGemDetailsDisplay);
    FIELD(_SelectedGemEquipState);
    FIELD(_EquipButton);
    FIELD(_UnequipButton);
    FIELD(_RerollBonusButton);
    FIELD(_SelectedGemRerollAvailableToggle);
    FIELD(_RerollBonusWindowDefinition);
    FIELD(_ButtonToggleLockForMerge);
    FIELD(_ButtonCancelGemReplaceMode);
    FIELD(_LevelUpButton);
    FIELD(_LevelUpTween);
    FIELD(_GemsInventoryScrollerDisplay).Required();
    FIELD(_GemReplaceModeToggle);
    FIELD(_TermGemEquipped);
    FIELD(_TermGemRemoved);
    FIELD(_TermGemReplaced);
    FIELD(_TermReplacedForBetterGem);
    FIELD(_TermNotEnoughPlans);
}

REFLECT(EquipmentViewController, AViewBehaviour) {
    FIELD(_GemsScroller).Required();
    FIELD(_HeroesScroller);
}

void EquipmentItemDetailsWindowController::PrepareToOpenWindow(EquipmentItemDetailsWindowContext& context) {
    // This has to come before any field is reassigned: the old listeners can only be removed
    // through the item and currency manager they were added to.
    StopListening();
    _equipment = AGame::Service<SocketedEquipmentManager>();
    _messages = AGame::TryGetService<MessagesManager>();
    WindowController::PrepareToOpenWindow(context);
    _currencies = AGame::Service<ICurrencyManager>();
    _item = context.EquipmentItemInstance;
    // A gem left pending by the last opening would otherwise be swapped in by the first tap on a socket.
    _pendingGem = nullptr;
    _currencies->SignalOnCurrencyChange().AddListener(this, &EquipmentItemDetailsWindowController::OnCurrencyChanged);
    // The selection is set before the refresh, because RefreshDetails reapplies `_selectedGem`,
    // which would otherwise still be the gem of the last opening. Both calls need `_item` and
    // `_equipment` to be set already.
    SetSelectedGem(context.ClickedGemInstance.Get());
    RefreshDetails();
    _item->StateChanged.AddListener(this, &EquipmentItemDetailsWindowController::RefreshDetails);
    _GemsInventoryScrollerDisplay->SignalGemClicked.AddListener(this,
                                                                &EquipmentItemDetailsWindowController::OnGemClicked);
    for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
        if (!display) continue;
        display->SignalGemClicked.AddListener(this, &EquipmentItemDetailsWindowController::OnGemClicked);
        display->SignalRequestUnequipGem.AddListener(this, &EquipmentItemDetailsWindowController::OnUnequipRequested);
    }
    _listening = true;
    // Goes through the setter rather than only clearing the flag, so that displays and toggle left
    // in replace mode by an earlier opening are reset too.
    SetGemReplaceModeActive(false);
}

// Undoes the subscriptions of PrepareToOpenWindow. The flag makes it harmless to call repeatedly,
// as happens when a window is closed and then prepared again. A listener added there needs its
// removal here, or it would be added a second time on reopening.
void EquipmentItemDetailsWindowController::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (_currencies)
        _currencies->SignalOnCurrencyChange().RemoveListener(this,
                                                             &EquipmentItemDetailsWindowController::OnCurrencyChanged);
    if (_item) _item->StateChanged.RemoveListener(this, &EquipmentItemDetailsWindowController::RefreshDetails);
    _GemsInventoryScrollerDisplay->SignalGemClicked.RemoveListener(this,
                                                                   &EquipmentItemDetailsWindowController::OnGemClicked);
    for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
        if (!display) continue;
        display->SignalGemClicked.RemoveListener(this, &EquipmentItemDetailsWindowController::OnGemClicked);
        display->SignalRequestUnequipGem.RemoveListener(this,
                                                        &EquipmentItemDetailsWindowController::OnUnequipRequested);
    }
}

void EquipmentItemDetailsWindowController::OnWindowClosed(bool onPreload) {
    StopListening();
    WindowController::OnWindowClosed(onPreload);
}

// Button handlers are tied to show and hide, unlike the signals bound in PrepareToOpenWindow, so
// item and currency changes still refresh the window while it is hidden. Each bind here needs its
// match in OnHide, or a tap would run the handler twice after the next show.
void EquipmentItemDetailsWindowController::OnShow() {
    const auto bind = [this](const Weak<Button>& button, void (EquipmentItemDetailsWindowController::*handler)()) {
        if (button) button->ClickedSignal.AddListener(this, handler);
    };
    bind(_EquipButton, &EquipmentItemDetailsWindowController::OnEquipClicked);
    bind(_UnequipButton, &EquipmentItemDetailsWindowController::OnUnequipClicked);
    bind(_RerollBonusButton, &EquipmentItemDetailsWindowController::OnRerollClicked);
    bind(_LevelUpButton, &EquipmentItemDetailsWindowController::OnLevelUpClicked);
    bind(_ButtonToggleLockForMerge, &EquipmentItemDetailsWindowController::OnLockClicked);
    bind(_ButtonCancelGemReplaceMode, &EquipmentItemDetailsWindowController::OnCancelReplaceClicked);
    WindowController::OnShow();
    // A reroll window on top may have changed the selected gem.
    if (_item) RefreshDetails();
}

void EquipmentItemDetailsWindowController::OnHide() {
    const auto unbind = [this](const Weak<Button>& button, void (EquipmentItemDetailsWindowController::*handler)()) {
        if (button) button->ClickedSignal.RemoveListener(this, handler);
    };
    unbind(_EquipButton, &EquipmentItemDetailsWindowController::OnEquipClicked);
    unbind(_UnequipButton, &EquipmentItemDetailsWindowController::OnUnequipClicked);
    unbind(_RerollBonusButton, &EquipmentItemDetailsWindowController::OnRerollClicked);
    unbind(_LevelUpButton, &EquipmentItemDetailsWindowController::OnLevelUpClicked);
    unbind(_ButtonToggleLockForMerge, &EquipmentItemDetailsWindowController::OnLockClicked);
    unbind(_ButtonCancelGemReplaceMode, &EquipmentItemDetailsWindowController::OnCancelReplaceClicked);
    WindowController::OnHide();
}

// Redraws all that depends on the item. It runs on item and currency changes as well as on opening
// and showing, so it must be fit to run repeatedly and must not reset the player's selection.
void EquipmentItemDetailsWindowController::RefreshDetails() {
    if (!_item) return;
    for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
        if (display) display->SetEquipmentInstance(_item.Get());
    }
    const SocketedEquipmentManager::Prices prices = _equipment->GetLevelUpPricing(*_item);
    // Prices are matched to displays by position and spare displays are hidden. With 2 prices and
    // 3 displays, displays 0 and 1 show amounts and display 2 is switched off; prices beyond the
    // last display are not shown.
    for (size_t i = 0; i < _LevelUpPriceCurrencyDisplays.size(); ++i) {
        CurrencyDisplay* display = _LevelUpPriceCurrencyDisplays[i].Get();
        if (!display) continue;
        display->Owner().SetActive(i < prices.size());
        if (i < prices.size()) display->SetAmount(prices[i]);
    }
    if (_LevelUpAvailableToggle) _LevelUpAvailableToggle->SetState(_equipment->IsLevelUpAvailable(*_item));
    // Refreshes come with every currency change, so the filter is set only when the item type
    // really differs.
    if (_GemsInventoryScrollerDisplay->EquipmentItemTypeFilter() != _item->ItemTypeDefinition())
        _GemsInventoryScrollerDisplay->SetEquipmentItemTypeFilter(_item->ItemTypeDefinition());
    // Selecting the same gem again updates its equip state and reroll toggle, which may have
    // changed along with the item.
    SetSelectedGem(_selectedGem.Get());
}

// Null clears the selection. With a gem, `_item` and `_equipment` must already be set, since the
// equip state is worked out from them.
void EquipmentItemDetailsWindowController::SetSelectedGem(GemInstance* gem) {
    _selectedGem = gem;
    if (_IsAnyGemSelectedToggle) _IsAnyGemSelectedToggle->SetState(gem != nullptr);
    if (gem) {
        // Selecting a gem counts as having seen it, so its new mark goes away, also when the
        // window opens with that gem chosen.
        gem->SetIsNew(false);
        // The equip state is left as it was when no gem is selected; the toggle above tells the
        // layout that there is none.
        if (_SelectedGemEquipState)
            _SelectedGemEquipState->ApplyState(_item->DetermineGemEquipState(gem, _equipment->ActiveEquipmentSet()));
    }
    for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
        if (display) display->SetSelectedGem(gem);
    }
    _GemsInventoryScrollerDisplay->SetSelectedGem(gem);
    if (_SelectedGemDetailsDisplay) _SelectedGemDetailsDisplay->SetGem(gem);
    if (_SelectedGemRerollAvailableToggle) {
        const auto reroll = AGame::TryGetService<GemBonusRerollManager>();
        // Without a reroll manager the toggle is off. A null gem is passed on as well, so
        // IsGemSupported has to accept it.
        _SelectedGemRerollAvailableToggle->SetState(reroll && reroll->IsGemSupported(gem));
    }
}

// Leaving the mode also forgets the pending gem. Entering it does not choose one: the caller has
// to set `_pendingGem`, and until then a tap on a gem merely selects it.
void EquipmentItemDetailsWindowController::SetGemReplaceModeActive(bool active) {
    _replaceModeActive = active;
    if (!active) _pendingGem = nullptr;
    for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
        if (display) display->SetGemReplaceModeActive(active);
    }
    if (_GemReplaceModeToggle) _GemReplaceModeToggle->SetState(active);
}

void EquipmentItemDetailsWindowController::OnCurrencyChanged(CurrencyPocket&, CurrencyChange) {
    RefreshDetails();
}

// Serves taps from both the inventory and the item's displays. Outside replace mode a tap just
// selects, and a tap on a display without a gem clears the selection. In replace mode with gem A
// pending, a tap on socketed gem B takes B out, puts A in, ends the mode and leaves B selected.
void EquipmentItemDetailsWindowController::OnGemClicked(GemDisplay& display) {
    const Ref<GemInstance> clicked = display.GetGemInstance();
    if (_replaceModeActive && _pendingGem && clicked) {
        // A reference of its own keeps the gem alive and known even if `_pendingGem` is cleared
        // while the item is changing.
        const Ref<GemInstance> pending = _pendingGem;
        // If the tapped gem cannot be unequipped, the mode stays on with the same pending gem, so
        // the player can tap another one.
        if (_item->UnequipGem(*clicked, _equipment->ActiveEquipmentSet())) {
            GemCompatibilityState state;
            if (_item->TryEquipGem(*pending, _equipment->ActiveEquipmentSet(), state)) Hint(_TermGemReplaced);
            SetGemReplaceModeActive(false);
        }
    }
    SetSelectedGem(clicked.Get());
}

void EquipmentItemDetailsWindowController::OnUnequipRequested(EquippedGemDisplay& socket) {
    UnequipGem(socket.GetGemInstance());
}

// Tries to equip the selected gem directly. Success gives a hint whose wording depends on whether
// a worse gem was equipped. If the sockets are full and the item reports neither a worse nor a
// same-or-better gem, the player has to pick what to replace, so replace mode starts. Other
// refusals leave the item as it is, without a hint.
void EquipmentItemDetailsWindowController::OnEquipClicked() {
    if (!_selectedGem) return;
    GemCompatibilityState state;
    if (_item->TryEquipGem(*_selectedGem, _equipment->ActiveEquipmentSet(), state)) {
        Hint(state.HasWorseGemEquipped ? _TermReplacedForBetterGem : _TermGemEquipped);
    } else if (state.GemSocketsFull && !state.HasWorseGemEquipped && !state.HasSameOrBetterGemEquipped) {
        const Ref<GemInstance> pending = _selectedGem;
        SetGemReplaceModeActive(true);
        // The gem now waits for OnGemClicked to swap it in, or for the cancel button to drop it.
        _pendingGem = pending;
    }
    // Selecting it again refreshes the equip state after either outcome.
    SetSelectedGem(_selectedGem.Get());
}

// Shared by the unequip button and the displays' unequip requests. A null gem, such as an empty
// selection, is ignored, and the hint appears only if the gem was really removed.
void EquipmentItemDetailsWindowController::UnequipGem(GemInstance* gem) {
    if (gem && _item->UnequipGem(*gem, _equipment->ActiveEquipmentSet())) Hint(_TermGemRemoved);
}

void EquipmentItemDetailsWindowController::OnRerollClicked() {
    if (!_selectedGem) return Log::Warning("[{}] No gem selected for rerolling bonuses.", TypeName());
    if (!_RerollBonusWindowDefinition)
        return Log::Error("[{}] Reroll bonus window definition is not assigned.", TypeName());
    // The selected gem travels in the new window's context, and without a window manager the tap
    // does nothing.
    if (const auto windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_RerollBonusWindowDefinition, New<GemBonusRerollWindowContext>(_selectedGem));
}

void EquipmentItemDetailsWindowController::OnLockClicked() {
    if (!_selectedGem) return;
    _selectedGem->SetIsLockedForMerge(!_selectedGem->IsLockedForMerge());
    // Only the details display is redrawn, as neither the item nor the selection has changed.
    if (_SelectedGemDetailsDisplay) _SelectedGemDetailsDisplay->RefreshState();
}

void EquipmentItemDetailsWindowController::OnLevelUpClicked() {
    if (_equipment->IsLevelUpAvailable(*_item)) {
        // The availability is a promise, not a payment: only a level that was really bought is celebrated.
        if (!_item->TryLevelUp()) return;
        if (_LevelUpTween) {
            // A quick second level-up can arrive while the tween still runs, so it is brought to
            // its end before it is played again.
            if (_LevelUpTween->IsPlaying()) _LevelUpTween->Complete();
            _LevelUpTween->Play();
        }
        for (const Weak<EquipmentItemDisplay>& display : _EquipmentDisplays) {
            if (display) display->PlayLevelUpAnimation();
        }
        return;
    }
    Log::Warning("[{}] Level up is not available.]", TypeName());
    const auto views = AGame::TryGetService<ViewExtensions>();
    SocketedEquipmentManager::Prices missing;
    // A true result has to mean at least one missing currency, because front() is called on the
    // list below.
    if (!_equipment->TryGetMissingCurrenciesForUpgrade(*_item, missing)) return;
    // Only the first missing currency decides. If soft currency comes first and another follows,
    // the shop opens; if the other one comes first, the player gets the hint instead.
    if (missing.front().CurrencyDefinition() == CurrencyGlobalData::Instance()->SoftCurrency) {
        if (views) views->TryOpenShopWindowForCurrency(missing.front().CurrencyDefinition());
        return;
    }
    // Anchored to the level-up button that was tapped; a null anchor makes Hint() fall back to the
    // equip button.
    Hint(_TermNotEnoughPlans, _LevelUpButton ? &_LevelUpButton->Owner() : nullptr);
}

// The anchor stays null if the equip button is missing too, and without a messages manager no hint
// appears.
void EquipmentItemDetailsWindowController::Hint(const LocalizedString& text, SceneObject* anchor) {
    if (!anchor && _EquipButton) anchor = &_EquipButton->Owner();
    if (_messages) _messages->SpawnHintPopupMessage(text.ToString(), Color::WHITE, anchor, nullptr, 0, 1);
}

// Listeners are held from link to unlink rather than from show to hide, so OnLinked and OnUnlinked
// have to stay in balance.
void EquipmentViewController::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::Service<SocketedEquipmentManager>();
    _heroes = AGame::TryGetService<HeroSkinsManager>();
    _GemsScroller->SignalGemClicked.AddListener(this, &EquipmentViewController::OnGemClicked);
    if (_HeroesScroller) _HeroesScroller->SignalHeroClicked.AddListener(this, &EquipmentViewController::OnHeroClicked);
}

void EquipmentViewController::OnUnlinked() {
    // The scrollers are held weakly and may already be gone at unlinking, so even the required one
    // is checked here.
    if (_GemsScroller) _GemsScroller->SignalGemClicked.RemoveListener(this, &EquipmentViewController::OnGemClicked);
    if (_HeroesScroller)
        _HeroesScroller->SignalHeroClicked.RemoveListener(this, &EquipmentViewController::OnHeroClicked);
    AViewBehaviour::OnUnlinked();
}

void EquipmentViewController::OnHeroClicked(HeroDisplay& display) {
    const auto windows = AGame::TryGetService<WindowManager>();
    // Opening needs a hero, the skins manager, its window definition and the window manager; if
    // one is missing, the tap is ignored.
    if (!display.GetHeroDefinition() || !_heroes || !_heroes->HeroDetailWindow() || !windows) return;
    windows->OpenWindowOnRoot(_heroes->HeroDetailWindow(), New<HeroDetailWindowContext>(display.GetHeroDefinition()));
}

void EquipmentViewController::OnGemClicked(GemDisplay& display) {
    GemInstance* gem = display.GetGemInstance();
    if (!gem || !gem->ItemType() || !_equipment) return;
    // The gem's item type picks the equipment item to open, and the tapped gem is handed over with
    // it.
    _equipment->OpenSlotDetailsWindow(_equipment->GetEquipmentByType(gem->ItemType()), gem);
}

}  // namespace Entities
