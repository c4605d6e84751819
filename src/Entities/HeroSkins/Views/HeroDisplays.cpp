/*
 * Draws heroes as cards, in a strip, in a grid, in a detail window and as rewards. The strip and
 * the grid fill cards on request of their list view and pass clicks on as SignalHeroClicked. The
 * opener answers that signal by opening the window for the clicked hero, while the window itself
 * answers it by moving its highlight. Views that follow the manager look it up when linked, or
 * when the window is prepared, and listen to it between OnShow and OnHide, so the lookup has to
 * come before showing.
 */
#include "Entities/HeroSkins/Views/HeroDisplays.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/Modifiers/GlobalAttributes.h"
#include "Entities/Modifiers/ModifierDisplays.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(HeroDisplay, AViewBehaviour) {
    FIELD(_Visual);
    FIELD(_HeroPowerText);
    FIELD(_HeroPowerFormatter);
    FIELD(_ToggleEmpty);
    FIELD(_ToggleIsNew);
    FIELD(_ToggleLocked);
    FIELD(_ToggleSelected);
    FIELD(_ToggleHighlighted);
    FIELD(_BonusModifiersDisplay);
    FIELD(_OfferController);
    FIELD(_HasOfferToggle);
    FIELD(_Button);
}

REFLECT(CurrentHeroDisplay, AViewBehaviour) {
    FIELD(_HeroDisplay).Required();
}

REFLECT(HeroesSimpleScrollerDisplay, AViewBehaviour) {
    // The scroller and the template are used without a null check while the strip is linked and
    // shown, hence required; the arrows are checked wherever they are used.
    FIELD(_Scroller).Required();
    FIELD(_HeroDisplayTemplate).Required();
    FIELD(_PrevArrow);
    FIELD(_NextArrow);
    FIELD(_ScrollTweenDuration).Min(0);
}

REFLECT(HeroesInventoryScrollerDisplay, AViewBehaviour) {
    FIELD(_Scroller).Required();
    FIELD(_HeroRowTemplate).Required();
    FIELD(_MinDisplayedRows).Min(0);
}

REFLECT(HeroDetailWindowContext, Object) {
    FIELD(_HeroDefinition);
}

REFLECT(HeroDetailWindowController, AWindowController) {
    FIELD(_HighlightedHeroDisplays);
    FIELD(_HeroesScroller);
    FIELD(_SelectButton);
}

REFLECT(HeroDetailWindowOpener, AViewBehaviour) {
    FIELD(_HeroesScroller);
    FIELD(_HeroesGrid);
}

REFLECT(HeroRewardDisplay, Component) {
    FIELD(_Visual);
}

REFLECT(HeroRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_HeroDisplay);
    FIELD(_OpenHeroDetailsButton);
    FIELD(_HeroDetailsWindow);
}

namespace {

// Toggles are optional on a card, so an unset one is skipped.
void SetToggle(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

// Null while the service is not up, so callers check the result before using it.
Weak<HeroSkinsManager> Heroes() {
    return AGame::TryGetService<HeroSkinsManager>();
}

}  // namespace

// The card.

void HeroDisplay::SetHero(Ref<HeroDefinition> hero) {
    _hero = std::move(hero);
    // A card can be reused for another hero, so the old highlight is dropped. A caller that wants
    // one must set it after SetHero, never before.
    SetHighlighted(false);
    RefreshState();
}

void HeroDisplay::SetHighlighted(bool highlighted) {
    SetToggle(_ToggleHighlighted, highlighted);
}

void HeroDisplay::RefreshState() {
    // Without a hero the look, the power and the offer stay as last drawn, and only the toggles
    // below change.
    if (_hero) {
        _Visual.ApplyPresets(_hero->GetVisuals());
        const auto& heroPower = GlobalAttributes::HeroPower();
        // No level is passed, so this is the power at level 1, whereas the bonus modifiers below
        // use the level from GetLevelForModifiers. If the attribute or its value is missing, the
        // text is left as it is.
        if (const std::optional<AttributeValue> power =
                heroPower ? _hero->TryGetAttributeValue(*heroPower) : std::nullopt;
            power && _HeroPowerText) {
            _HeroPowerText->SetText(_HeroPowerFormatter ? _HeroPowerFormatter->FormatValue(AsFloat(*power))
                                                        : Format("{0:0}", AsFloat(*power)));
        }
        if (_BonusModifiersDisplay)
            _BonusModifiersDisplay->DisplayModifiers(_hero->LevelableModifierTemplates(),
                                                     HeroDefinition::GetLevelForModifiers());
        SetOffer(Ref<HeroSkinOfferProvider>(_hero->DefaultOffer()));
    }
    SetToggle(_ToggleEmpty, !_hero);
    SetToggle(_ToggleLocked, _hero && !_hero->IsUnlocked());
    SetToggle(_ToggleIsNew, _hero && _hero->IsNew());
    // Selected means current in the manager; highlighted is a mark that the surrounding view sets,
    // and this method does not touch it. Without a manager no card is selected.
    SetToggle(_ToggleSelected, _hero && _heroSkinsManager && _heroSkinsManager->CurrentHero() == _hero);
}

void HeroDisplay::SetOffer(const Ref<HeroSkinOfferProvider>& offer) {
    SetToggle(_HasOfferToggle, offer != nullptr);
    // A null offer only turns the toggle off; the controller keeps the definition it had.
    if (_OfferController && offer) _OfferController->SetDefinition(offer);
}

void HeroDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _heroSkinsManager = Heroes();
}

void HeroDisplay::OnShow() {
    // This signal covers unlocking, a change of the current hero and a new mark cleared in the
    // strip. The refresh after it catches up on what changed while the card was hidden.
    if (_heroSkinsManager) _heroSkinsManager->HeroesChangedSignal.AddListener(this, &HeroDisplay::RefreshState);
    RefreshState();
}

void HeroDisplay::OnHide() {
    if (_heroSkinsManager) _heroSkinsManager->HeroesChangedSignal.RemoveListener(this, &HeroDisplay::RefreshState);
}

void CurrentHeroDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _heroSkinsManager = Heroes();
}

void CurrentHeroDisplay::OnShow() {
    // Only a change of hero matters here, since the inner card listens for changes to the state of
    // the hero it shows.
    if (_heroSkinsManager) _heroSkinsManager->CurrentHeroChangedSignal.AddListener(this, &CurrentHeroDisplay::Refresh);
    Refresh();
}

void CurrentHeroDisplay::OnHide() {
    if (_heroSkinsManager)
        _heroSkinsManager->CurrentHeroChangedSignal.RemoveListener(this, &CurrentHeroDisplay::Refresh);
}

void CurrentHeroDisplay::Refresh() {
    _HeroDisplay->SetHero(_heroSkinsManager ? _heroSkinsManager->CurrentHero() : nullptr);
}

// The strip.

void HeroesSimpleScrollerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _heroSkinsManager = Heroes();
    // Must be filled before the list gets its data source, because the cell count and the cells
    // are read from it.
    _heroes = HeroSkinsManager::AllHeroes();
    _Scroller->ReloadKeepingPosition();
    _Scroller->SetDataSource(this);
    _Scroller->ReloadData(0);
}

void HeroesSimpleScrollerDisplay::OnDestroy() {
    // Destruction goes through OnHide too, so that no signal keeps a listener on a destroyed
    // strip.
    OnHide();
    AViewBehaviour::OnDestroy();
}

void HeroesSimpleScrollerDisplay::OnShow() {
    if (_heroSkinsManager)
        _heroSkinsManager->CurrentHeroChangedSignal.AddListener(this, &HeroesSimpleScrollerDisplay::RefreshData);
    _Scroller->ScrolledSignal.AddListener(this, &HeroesSimpleScrollerDisplay::OnScrolled);
    if (_PrevArrow) _PrevArrow->ClickedSignal.AddListener(this, &HeroesSimpleScrollerDisplay::OnPrevClicked);
    if (_NextArrow) _NextArrow->ClickedSignal.AddListener(this, &HeroesSimpleScrollerDisplay::OnNextClicked);
    RefreshData();
}

void HeroesSimpleScrollerDisplay::OnHide() {
    if (_heroSkinsManager)
        _heroSkinsManager->CurrentHeroChangedSignal.RemoveListener(this, &HeroesSimpleScrollerDisplay::RefreshData);
    // Checked here, unlike in OnShow, because OnDestroy also leads here and the scroller may be
    // gone by then.
    if (_Scroller) _Scroller->ScrolledSignal.RemoveListener(this, &HeroesSimpleScrollerDisplay::OnScrolled);
    if (_PrevArrow) _PrevArrow->ClickedSignal.RemoveListener(this, &HeroesSimpleScrollerDisplay::OnPrevClicked);
    if (_NextArrow) _NextArrow->ClickedSignal.RemoveListener(this, &HeroesSimpleScrollerDisplay::OnNextClicked);
}

void HeroesSimpleScrollerDisplay::RefreshData() {
    _heroes = HeroSkinsManager::AllHeroes();
    _Scroller->ReloadKeepingPosition();
    // Last, since the arrows depend on the extent and position that the reload leaves behind.
    RefreshArrows();
}

void HeroesSimpleScrollerDisplay::RefreshArrows() {
    // A strip whose heroes all fit has nowhere to go: its position reads 0, which is not the end.
    const Vector2 maxOffset = _Scroller->MaxOffset();
    const bool scrolls = (_Scroller->Horizontal() ? maxOffset.x : maxOffset.y) > 0;
    // Runs from 0 at the start to 1 at the end: 0 turns the previous arrow off, 1 the next arrow,
    // and 0.4 leaves both on.
    const float position = _Scroller->NormalizedScrollPosition();
    if (_PrevArrow) _PrevArrow->SetInteractable(scrolls && position > 0);
    if (_NextArrow) _NextArrow->SetInteractable(scrolls && position < 1);
}

void HeroesSimpleScrollerDisplay::JumpTo(int index, float alignment) {
    const int count = static_cast<int>(_heroes.size());
    // An empty list has to stop here: std::clamp would get the bounds 0 and -1, and a lower bound
    // above the upper one is undefined behaviour.
    if (count == 0) return;
    // With six heroes, an index of -1 becomes 0 and an index of 6 becomes 5, so callers may step
    // past either end. They pass alignment 0 when moving towards the start and 1 when moving
    // towards the end.
    _Scroller->JumpToDataIndex(std::clamp(index, 0, count - 1),
                               {.ViewOffset = alignment, .CellOffset = alignment, .Seconds = _ScrollTweenDuration});
}

void HeroesSimpleScrollerDisplay::OnPrevClicked() {
    // With hero 3 the first visible, this brings in hero 2 at the start of the view.
    JumpTo(_Scroller->FirstVisibleIndex() - 1, 0);
}

void HeroesSimpleScrollerDisplay::OnNextClicked() {
    // With hero 5 the last visible, this brings in hero 6 at the end of the view.
    JumpTo(_Scroller->LastVisibleIndex() + 1, 1);
}

int HeroesSimpleScrollerDisplay::GetNumberOfCells(ListView&) {
    return static_cast<int>(_heroes.size());
}

float HeroesSimpleScrollerDisplay::GetCellViewSize(ListView&, int) {
    return _HeroDisplayTemplate->Size().x;
}

ListCell* HeroesSimpleScrollerDisplay::GetCellView(ListView& list, int dataIndex) {
    ListCell& cell = list.GetCellView(*_HeroDisplayTemplate);
    auto* display = cell.GetComponent<HeroDisplay>();
    // The list still gets its cell, only unfilled and with an error logged.
    if (!display) {
        Debug::LogError("Cell view does not contain HeroDisplay component.", this);
        return &cell;
    }
    display->SetHero(_heroes.at(dataIndex));
    if (const Weak<Button>& button = display->GetButton()) {
        // A reused cell still carries the listener from its earlier use, and without this one
        // click would be dispatched several times. It removes listeners that anyone else put on
        // this button as well.
        button->ClickedSignal.RemoveAllListeners();
        // The card is held weakly and passed on whole, so the receiver reads the hero that it
        // shows at the time of the click.
        button->ClickedSignal.AddListener(this, [this, shown = Weak<HeroDisplay>(display)] {
            if (shown) SignalHeroClicked.Dispatch(*shown);
        });
    }
    // SetHero has just turned the highlight off. Setting it here also covers cells that scroll
    // into view after SetHighlightedHero has run.
    display->SetHighlighted(_highlightedHero && display->GetHeroDefinition() == _highlightedHero);
    return &cell;
}

void HeroesSimpleScrollerDisplay::SetHighlightedHero(const Ref<HeroDefinition>& hero) {
    // Stored before anything scrolls, because cells created by the jump below read it in
    // GetCellView.
    _highlightedHero = hero;
    if (hero && hero->IsNew()) {
        // Must precede the recount below, or the badge would still include this hero.
        hero->SetIsNew(false);
        // Seen now: the badge and every card that shows the mark follow at once.
        if (_heroSkinsManager) {
            _heroSkinsManager->RefreshNewHeroNotification();
            _heroSkinsManager->HeroesChangedSignal.Dispatch();
        }
    }
    // Only cells that exist now are reached; the others get their highlight when they are filled.
    for (ListCell* cell : _Scroller->ActiveCells()) {
        if (auto* display = cell->GetComponent<HeroDisplay>())
            display->SetHighlighted(hero && display->GetHeroDefinition() == hero);
    }
    const auto found = std::ranges::find(_heroes, hero);
    // With no hero, or one outside the list, the strip stays where it is.
    if (!hero || found == _heroes.end()) return;
    const int index = static_cast<int>(found - _heroes.begin());
    // With heroes 2 to 5 visible, index 2 or lower scrolls to the start and 5 or higher to the
    // end, while 3 and 4 stay put. The edge cells count as outside because they may be partly cut
    // off.
    if (index <= _Scroller->FirstVisibleIndex()) {
        JumpTo(index, 0);
    } else if (index >= _Scroller->LastVisibleIndex()) {
        JumpTo(index, 1);
    }
}

// The grid.

void HeroesInventoryScrollerDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _heroSkinsManager = Heroes();
    _dataRows.clear();
    // The rows must exist before the list gets its data source, since sizes and cells are taken
    // from them.
    RefreshData();
    _Scroller->SetDataSource(this);
}

void HeroesInventoryScrollerDisplay::OnDestroy() {
    OnHide();
    AViewBehaviour::OnDestroy();
}

void HeroesInventoryScrollerDisplay::OnShow() {
    if (_heroSkinsManager)
        _heroSkinsManager->CurrentHeroChangedSignal.AddListener(this, &HeroesInventoryScrollerDisplay::RefreshData);
    RefreshData();
}

void HeroesInventoryScrollerDisplay::OnHide() {
    if (_heroSkinsManager)
        _heroSkinsManager->CurrentHeroChangedSignal.RemoveListener(this, &HeroesInventoryScrollerDisplay::RefreshData);
}

void HeroesInventoryScrollerDisplay::RefreshData() {
    // The list works on rows, not on heroes: its data index picks an entry of _dataRows. ShowHero
    // is handed along to fill the single cells of a row.
    _dataRows = InventoryItemsRow<HeroDefinition>::BuildRows(
        HeroSkinsManager::AllHeroes(), *_HeroRowTemplate, _MinDisplayedRows,
        [this](SceneObject& cell, const Ref<HeroDefinition>& hero) { ShowHero(cell, hero); });
    _Scroller->ReloadKeepingPosition();
}

void HeroesInventoryScrollerDisplay::ShowHero(SceneObject& cell, const Ref<HeroDefinition>& hero) {
    HeroDisplay* display = cell.GetComponent<HeroDisplay>();
    if (!display) return;
    // The hero may be null. The card then shows its empty state, and the check in the listener
    // below keeps a click on it from being passed on.
    display->SetHero(hero);
    if (const Weak<Button>& button = display->GetButton()) {
        button->ClickedSignal.RemoveAllListeners();
        button->ClickedSignal.AddListener(this, [this, shown = Weak<HeroDisplay>(display)] {
            if (shown && shown->GetHeroDefinition()) SignalHeroClicked.Dispatch(*shown);
        });
    }
}

float HeroesInventoryScrollerDisplay::GetCellViewSize(ListView&, int dataIndex) {
    return _dataRows.at(dataIndex).Template()->Size().y;
}

ListCell* HeroesInventoryScrollerDisplay::GetCellView(ListView& list, int dataIndex) {
    const InventoryItemsRow<HeroDefinition>& row = _dataRows.at(dataIndex);
    ListCell& cell = list.GetCellView(*row.Template());
    row.InitializeRowDisplay(cell);
    return &cell;
}

// The detail window.

void HeroDetailWindowController::PrepareToOpenWindow(HeroDetailWindowContext& context) {
    // Needed before the highlight is set, because the select button reads the current hero from
    // the manager.
    _heroSkinsManager = Heroes();
    // The hero named by the context wins, then the current one. Without a manager the highlight is
    // null and the select button stays off.
    SetHighlightedHero(context.GetHeroDefinition() ? context.GetHeroDefinition()
                                                   : (_heroSkinsManager ? _heroSkinsManager->CurrentHero() : nullptr));
}

void HeroDetailWindowController::SetHighlightedHero(const Ref<HeroDefinition>& hero) {
    _highlightedHero = hero;
    // The strip comes first because it clears the new mark, so the displays filled next already
    // draw the hero as seen. Without a strip, the mark is not cleared here.
    if (_HeroesScroller) _HeroesScroller->SetHighlightedHero(hero);
    for (const Weak<HeroDisplay>& display : _HighlightedHeroDisplays) {
        if (display) display->SetHero(hero);
    }
    RefreshSelectButton();
}

void HeroDetailWindowController::OnShow() {
    WindowController::OnShow();
    if (_HeroesScroller)
        _HeroesScroller->SignalHeroClicked.AddListener(this, &HeroDetailWindowController::OnHeroClicked);
    if (_SelectButton) _SelectButton->ClickedSignal.AddListener(this, &HeroDetailWindowController::OnSelectClicked);
    // A purchase in the window makes the highlighted hero one that may be chosen.
    if (_heroSkinsManager)
        _heroSkinsManager->HeroesChangedSignal.AddListener(this, &HeroDetailWindowController::RefreshSelectButton);
    // Ownership or the current hero may have changed before the listener was added.
    RefreshSelectButton();
}

void HeroDetailWindowController::OnHide() {
    if (_HeroesScroller)
        _HeroesScroller->SignalHeroClicked.RemoveListener(this, &HeroDetailWindowController::OnHeroClicked);
    if (_SelectButton) _SelectButton->ClickedSignal.RemoveListener(this, &HeroDetailWindowController::OnSelectClicked);
    if (_heroSkinsManager)
        _heroSkinsManager->HeroesChangedSignal.RemoveListener(this, &HeroDetailWindowController::RefreshSelectButton);
    WindowController::OnHide();
}

void HeroDetailWindowController::OnHeroClicked(HeroDisplay& display) {
    SetHighlightedHero(display.GetHeroDefinition());
}

void HeroDetailWindowController::OnSelectClicked() {
    // A hero that the player does not own is shown with its offer, never chosen.
    if (!_highlightedHero || !_highlightedHero->IsUnlocked()) return;
    // Also clears the new mark and redraws the listening cards through the signals.
    if (_heroSkinsManager) _heroSkinsManager->SetCurrentHero(_highlightedHero);
    RefreshSelectButton();
}

void HeroDetailWindowController::RefreshSelectButton() {
    if (!_SelectButton) return;
    // If hero A is current, B is owned and C is locked, the button is on only while B is
    // highlighted.
    _SelectButton->SetInteractable(_highlightedHero && _highlightedHero->IsUnlocked() && _heroSkinsManager &&
                                   _heroSkinsManager->CurrentHero() != _highlightedHero);
}

void HeroDetailWindowOpener::OnShow() {
    if (_HeroesScroller) _HeroesScroller->SignalHeroClicked.AddListener(this, &HeroDetailWindowOpener::OnHeroClicked);
    if (_HeroesGrid) _HeroesGrid->SignalHeroClicked.AddListener(this, &HeroDetailWindowOpener::OnHeroClicked);
}

void HeroDetailWindowOpener::OnHide() {
    if (_HeroesScroller)
        _HeroesScroller->SignalHeroClicked.RemoveListener(this, &HeroDetailWindowOpener::OnHeroClicked);
    if (_HeroesGrid) _HeroesGrid->SignalHeroClicked.RemoveListener(this, &HeroDetailWindowOpener::OnHeroClicked);
}

void HeroDetailWindowOpener::OnHeroClicked(HeroDisplay& display) {
    const auto heroes = Heroes();
    // The window belongs to the manager, so the click is dropped when either is absent.
    if (!heroes || !heroes->HeroDetailWindow()) return;
    // A card without a hero would open the window on the current hero, which is the fallback in
    // PrepareToOpenWindow.
    heroes->HeroDetailWindow()->OpenWindow(New<HeroDetailWindowContext>(display.GetHeroDefinition()));
}

// Rewards.

void HeroRewardDisplay::SetAmount(const Ref<HeroDefinition>& hero) {
    // Null keeps the hero and the look shown before.
    if (!hero) return;
    _hero = hero;
    // Stops tweens tied to this display, so that one begun for an earlier reward does not run on
    // over the new look.
    Tweens::Kill(this);
    _Visual.ApplyPresets(hero->GetVisuals());
}

void HeroRewardInstanceDisplay::Display(HeroSkinRewardInstance& reward) {
    // Kept even without an inner display, because the details button opens the window for it.
    _heroDefinition = reward.Skin();
    if (_HeroDisplay) _HeroDisplay->SetAmount(_heroDefinition);
}

void HeroRewardInstanceDisplay::OnShow() {
    if (_OpenHeroDetailsButton)
        _OpenHeroDetailsButton->ClickedSignal.AddListener(this, &HeroRewardInstanceDisplay::OpenHeroDetail);
}

void HeroRewardInstanceDisplay::OnHide() {
    if (_OpenHeroDetailsButton)
        _OpenHeroDetailsButton->ClickedSignal.RemoveListener(this, &HeroRewardInstanceDisplay::OpenHeroDetail);
}

void HeroRewardInstanceDisplay::OpenHeroDetail() {
    // The window is this display's own field, not the manager's, so opening it from here needs no
    // lookup of the service.
    if (!_heroDefinition || !_HeroDetailsWindow) return;
    _HeroDetailsWindow->OpenWindow(New<HeroDetailWindowContext>(_heroDefinition));
}

}  // namespace Entities
