/*
 * Draws socketed equipment and keeps it current: an item with its level, price, sockets and
 * attributes, the buttons for the equipment sets, and the hero's power.
 * EquipmentItemDisplayController finds the item of its type and hands it to an
 * EquipmentItemDisplay, which redraws on the item's signals and on a change of the active set.
 * EquipmentSetButtonsLayout deals the set definitions out to EquipmentSetDisplay buttons, whose
 * click asks SocketedEquipmentManager for another active set. The redraw methods return early
 * while that service is missing. Listeners come in pairs, and a view has to drop them while it
 * still holds the object they sit on.
 */
#include "Entities/SocketedEquipment/Views/EquipmentItemDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Korrin/Attributes/AttributeDisplay.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(EquipmentItemDisplay, AViewBehaviour) {
    FIELD(_Visual);
    FIELD(_LevelText);
    FIELD(_LevelFormat);
    FIELD(_LevelUpAvailableToggle);
    FIELD(_UpgradePriceDisplays);
    FIELD(_AttributeDisplays);
    FIELD(_EquippedGemDisplays);
    FIELD(_LevelUpAnimationDelay).Min(0);
    FIELD(_LevelUpAnimationIntervalBetweenAttributes).Min(0);
}

REFLECT(EquipmentItemDisplayController, AViewBehaviour) {
    FIELD(_ItemType).Required();
    // Required, since OnShow calls through it without a null check; the button below is tested
    // before use and may stay unset.
    FIELD(_ItemDisplay).Required();
    FIELD(_OpenWindowButton);
}

REFLECT(EquipmentSetDisplay, AViewBehaviour) {
    FIELD(_Visual);
    FIELD(_EquipmentSetActiveToggle);
    FIELD(_ButtonActivateEquipmentSet);
}

REFLECT(EquipmentSetButtonsLayout, AViewBehaviour) {
    FIELD(_EquipmentSetDisplays);
}

REFLECT(SocketedEquipmentHeroPowerDisplay, AViewBehaviour) {
    FIELD(_PowerText);
    FIELD(_NumberFormatter);
}

// The item.

void EquipmentItemDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    _EquippedGemDisplays.TryFindAndIncludeExistingObjects();
    // A display moved to another parent keeps its item, and goes on following it.
    Listen(false);
    // An item may be set before the view is linked, while _equipment is still null. Attaching
    // again here adds the active-set listener that had to be left out then.
    Listen(true);
}

void EquipmentItemDisplay::OnUnlinked() {
    Listen(false);
    AViewBehaviour::OnUnlinked();
}

// SetEquipmentInstance attaches listeners whether or not the view is linked, so an item given
// after OnUnlinked is let go here.
void EquipmentItemDisplay::OnDestroy() {
    Listen(false);
    AViewBehaviour::OnDestroy();
}

// Attaches or detaches the listeners on the current _item and on the equipment service. Without an
// item it does nothing, not even for the active-set signal. Both branches have to name the same
// signals and handlers, or a listener would be left behind.
void EquipmentItemDisplay::Listen(bool listen) {
    if (!_item) return;
    if (listen) {
        _item->StateChanged.AddListener(this, &EquipmentItemDisplay::RefreshDisplay);
        _item->SignalLevelUpAvailabilityChanged.AddListener(this,
                                                            &EquipmentItemDisplay::UpdateLevelUpAvailabilityState);
        if (_equipment)
            _equipment->ActiveEquipmentSetChangedSignal.AddListener(this, &EquipmentItemDisplay::RefreshDisplay);
    } else {
        _item->StateChanged.RemoveListener(this, &EquipmentItemDisplay::RefreshDisplay);
        _item->SignalLevelUpAvailabilityChanged.RemoveListener(this,
                                                               &EquipmentItemDisplay::UpdateLevelUpAvailabilityState);
        if (_equipment)
            _equipment->ActiveEquipmentSetChangedSignal.RemoveListener(this, &EquipmentItemDisplay::RefreshDisplay);
    }
}

void EquipmentItemDisplay::SetEquipmentInstance(Entities::EquipmentItemInstance* item) {
    // Detaching works on whatever _item holds, so it has to come before the assignment; the other
    // way round the old item would keep calling this display. Passing the same item again is fine,
    // as its listeners are removed and then added once.
    Listen(false);
    _item = item;
    Listen(true);
    RefreshDisplay();
    // RefreshDisplay does not touch the level-up toggle. For a null item this call is the one that
    // acts: it turns the toggle off, while Listen and RefreshDisplay return at once.
    UpdateLevelUpAvailabilityState();
}

// Rebuilds the view from the item's present state and keeps no record of what changed, so it can
// serve as the handler of both StateChanged and ActiveEquipmentSetChangedSignal.
void EquipmentItemDisplay::RefreshDisplay() {
    if (!_item || !_equipment) return;
    _Visual.ApplyPresets(_item->GetVisuals());
    if (_LevelText) _LevelText->SetText(Format(_LevelFormat, _item->Level()));

    const SocketedEquipmentManager::Prices prices = _equipment->GetLevelUpPricing(*_item);
    // Prices and displays are paired by index up to the shorter list: with 2 prices and 3
    // displays, indexes 0 and 1 are written.
    for (size_t i = 0; i < std::min(prices.size(), _UpgradePriceDisplays.size()); ++i) {
        if (_UpgradePriceDisplays[i]) _UpgradePriceDisplays[i]->SetAmount(prices[i]);
    }

    const int sockets = SocketedEquipmentGlobalData::GemSocketCount();
    const std::vector<Ref<GemInstance>> gems = _item->GetEquippedGems(_equipment->ActiveEquipmentSet());
    // The list is brought to one view per socket before the loop indexes into it.
    _EquippedGemDisplays.UpdateActiveState(sockets);
    for (int i = 0; i < sockets; ++i) {
        EquippedGemDisplay& socket = _EquippedGemDisplays[i];
        // The gem list may be shorter than the socket count. With 3 sockets and 1 gem, socket 0
        // gets the gem and sockets 1 and 2 get null, which draws them as empty.
        GemInstance* gem = i < std::ssize(gems) ? gems[i].Get() : nullptr;
        socket.SetGem(gem);
        // Socket views are reused from one redraw to the next. Without clearing, each redraw would
        // add another listener and one click would be dispatched several times. Listeners that
        // other code puts on these two signals are lost here too.
        socket.SignalRequestUnequip.RemoveAllListeners();
        if (Button* button = socket.GetButton()) {
            button->ClickedSignal.RemoveAllListeners();
            if (gem) {
                // The display is captured weakly and tested on the click, so the handler does not
                // keep the gem view alive or reach one that is gone.
                button->ClickedSignal.AddListener(this, [this, display = Weak<GemDisplay>(&socket.GetGemDisplay())] {
                    if (display) SignalGemClicked.Dispatch(*display);
                });
            }
        }
        if (gem) {
            socket.SignalRequestUnequip.AddListener(
                this, [this](EquippedGemDisplay& display) { SignalRequestUnequipGem.Dispatch(display); });
        }
        // SetGem above has just cleared the selection, so it is restored from _selectedGem. The
        // first test keeps an empty socket from matching when nothing is selected.
        socket.SetSelected(gem && gem == _selectedGem.Get());
    }

    const std::vector<Ref<AttributeDefinition>> attributes = _item->GetAttributes();
    // Runs over the displays, not the attributes, so that surplus ones get hidden: with 3
    // attributes and 4 displays, the one at index 3 is made invisible and given no value.
    for (size_t i = 0; i < _AttributeDisplays.size(); ++i) {
        if (!_AttributeDisplays[i]) continue;
        _AttributeDisplays[i]->SetVisible(i < attributes.size());
        if (i < attributes.size())
            _AttributeDisplays[i]->SetValue(*attributes[i], *_item->ItemTypeDefinition(), _item->Level());
    }
}

void EquipmentItemDisplay::UpdateLevelUpAvailabilityState() {
    if (_LevelUpAvailableToggle) _LevelUpAvailableToggle->SetState(_item && _item->IsLevelUpAvailable());
}

void EquipmentItemDisplay::PlayLevelUpAnimation() {
    // _animation is restarted from RoutineToken() on every call, and each wait of the sequence
    // takes the resulting token.
    LevelUpSequence(_animation.Restart(RoutineToken()));
}

// Plays the attribute animations one after another. With both delays at 0.1 and three levelable
// displays they start at about 0.1, 0.2 and 0.3; a missing or non-levelable display is passed over
// without using up an interval. The loop keeps its place in _AttributeDisplays across the waits,
// so that list must not be resized meanwhile.
Task<> EquipmentItemDisplay::LevelUpSequence(CancellationToken token) {
    co_await Delay(_LevelUpAnimationDelay, token);
    for (const Weak<AttributeDisplay>& display : _AttributeDisplays) {
        if (!display || !display->IsLevelable) continue;
        display->PlayLevelUpAnimation();
        co_await Delay(_LevelUpAnimationIntervalBetweenAttributes, token);
    }
}

// The gem is remembered as well as marked, because RefreshDisplay needs it to mark the socket
// again. Null clears the selection in every socket.
void EquipmentItemDisplay::SetSelectedGem(GemInstance* gem) {
    _selectedGem = gem;
    for (EquippedGemDisplay& socket : _EquippedGemDisplays.Items())
        socket.SetSelected(gem && socket.GetGemInstance() == gem);
}

void EquipmentItemDisplay::SetGemReplaceModeActive(bool active) {
    for (EquippedGemDisplay& socket : _EquippedGemDisplays.Items()) socket.SetReplaceModeActive(active);
}

// The hero screen's item.

void EquipmentItemDisplayController::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    ReadItem();
    if (_equipment)
        _equipment->EquipmentResetSignal.AddListener(this, &EquipmentItemDisplayController::OnEquipmentReset);
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.AddListener(this, &EquipmentItemDisplayController::OpenSlotDetailsWindow);
}

void EquipmentItemDisplayController::OnUnlinked() {
    if (_equipment)
        _equipment->EquipmentResetSignal.RemoveListener(this, &EquipmentItemDisplayController::OnEquipmentReset);
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.RemoveListener(this, &EquipmentItemDisplayController::OpenSlotDetailsWindow);
    AViewBehaviour::OnUnlinked();
}

// Stores the address of the manager's own instance in a weak reference, so the controller does not
// keep the item alive.
void EquipmentItemDisplayController::ReadItem() {
    _item = _equipment ? &_equipment->GetEquipmentByType(_ItemType) : nullptr;
}

void EquipmentItemDisplayController::OnShow() {
    if (_item) _ItemDisplay->SetEquipmentInstance(_item.Get());
}

// A hidden view just takes the new item; OnShow hands it to the display when the view is next
// shown.
void EquipmentItemDisplayController::OnEquipmentReset() {
    ReadItem();
    if (IsVisible()) OnShow();
}

void EquipmentItemDisplayController::OpenSlotDetailsWindow() {
    if (_item && _equipment) _equipment->OpenSlotDetailsWindow(*_item, nullptr);
}

// The sets.

void EquipmentSetDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    // SetEquipmentSet may have come before linking, when the missing service made its refresh
    // return early; this draws that set now.
    RefreshDisplay();
    if (_ButtonActivateEquipmentSet)
        _ButtonActivateEquipmentSet->ClickedSignal.AddListener(this, &EquipmentSetDisplay::OnClicked);
}

void EquipmentSetDisplay::OnUnlinked() {
    if (_ButtonActivateEquipmentSet)
        _ButtonActivateEquipmentSet->ClickedSignal.RemoveListener(this, &EquipmentSetDisplay::OnClicked);
    AViewBehaviour::OnUnlinked();
}

void EquipmentSetDisplay::OnShow() {
    if (_equipment) _equipment->ActiveEquipmentSetChangedSignal.AddListener(this, &EquipmentSetDisplay::RefreshDisplay);
    // The active-set signal is followed only between OnShow and OnHide, so a change made while
    // hidden is caught up with here.
    RefreshDisplay();
}

void EquipmentSetDisplay::OnHide() {
    if (_equipment)
        _equipment->ActiveEquipmentSetChangedSignal.RemoveListener(this, &EquipmentSetDisplay::RefreshDisplay);
}

void EquipmentSetDisplay::SetEquipmentSet(const Ref<EquipmentSetDefinition>& set) {
    _set = set;
    RefreshDisplay();
}

void EquipmentSetDisplay::RefreshDisplay() {
    if (!_set || !_equipment) return;
    _Visual.ApplyPresets(_set->GetVisuals());
    if (_EquipmentSetActiveToggle) _EquipmentSetActiveToggle->SetState(_equipment->ActiveEquipmentSet() == _set);
}

// Leaves the active toggle alone: that is redrawn by RefreshDisplay when the manager signals the
// change, for the old set's button as well as the new one's.
void EquipmentSetDisplay::OnClicked() {
    if (_set && _equipment) _equipment->SetActiveEquipmentSet(_set);
}

void EquipmentSetButtonsLayout::OnShow() {
    _EquipmentSetDisplays.TryFindAndIncludeExistingObjects();
    const auto sets = SocketedEquipmentManager::AllEquipmentSetDefinitions();
    // Existing child views are taken in first, then the list is brought to one view per set, and
    // only then can it be indexed.
    _EquipmentSetDisplays.UpdateActiveState(static_cast<int>(sets.size()));
    for (int i = 0; i < std::ssize(sets); ++i) _EquipmentSetDisplays[i].SetEquipmentSet(sets[i]);
}

// Hero power.

// A new current hero moves the power without any change of the equipment, so the power's own change is followed too.
void SocketedEquipmentHeroPowerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    if (_equipment) {
        _equipment->EquipmentChangedSignal.AddEOFListener(this, &SocketedEquipmentHeroPowerDisplay::Refresh);
        _equipment->HeroPower().ValueChanged.AddEOFListener(this, &SocketedEquipmentHeroPowerDisplay::Refresh);
    }
}

// Listeners added with AddEOFListener are removed with its counterpart, and before _equipment is
// cleared, since the signals are reached through it.
void SocketedEquipmentHeroPowerDisplay::OnUnlinked() {
    if (_equipment) {
        _equipment->EquipmentChangedSignal.RemoveEOFListener(this, &SocketedEquipmentHeroPowerDisplay::Refresh);
        _equipment->HeroPower().ValueChanged.RemoveEOFListener(this, &SocketedEquipmentHeroPowerDisplay::Refresh);
    }
    _equipment = nullptr;
    AViewBehaviour::OnUnlinked();
}

void SocketedEquipmentHeroPowerDisplay::OnShow() {
    AViewBehaviour::OnShow();
    Refresh();
}

// Reads the current power afresh, so it does not matter which of the two signals called it.
// Without an authored formatter the plain pattern is used.
void SocketedEquipmentHeroPowerDisplay::Refresh() {
    if (!_equipment || !_PowerText) return;
    const float power = _equipment->HeroPower().CurrentValue();
    _PowerText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(power) : Format("{0:0}", power));
}

}  // namespace Entities
