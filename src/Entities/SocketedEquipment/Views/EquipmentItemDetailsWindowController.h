#pragma once

#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class CurrencyPocket;
class ICurrencyManager;
class TweenAnimationController;
class WindowDefinition;
struct CurrencyChange;
}  // namespace Korrin

namespace Entities {

class EquipmentItemDisplay;
class EquipmentItemInstance;
class EquippedGemDisplay;
class GemDisplay;
class HeroDisplay;
class HeroesInventoryScrollerDisplay;
class GemInstance;
class GemsInventoryScrollerDisplay;
class HeroSkinsManager;
class MessagesManager;
class SocketedEquipmentManager;

/// The item to work on, and the gem to choose first (may be null).
class EquipmentItemDetailsWindowContext final : public Object {
public:
    EquipmentItemDetailsWindowContext(Ref<EquipmentItemInstance> item, Ref<GemInstance> clickedGem)
        : EquipmentItemInstance(std::move(item)), ClickedGemInstance(std::move(clickedGem)) {}

    Ref<Entities::EquipmentItemInstance> EquipmentItemInstance;
    Ref<GemInstance> ClickedGemInstance;
};

/// One item with its sockets and the gems that may go in: here the player equips, replaces, unequips, locks and
/// rerolls gems and levels the item up.
class EquipmentItemDetailsWindowController final : public WindowController<EquipmentItemDetailsWindowContext> {
    REFLECTED(EquipmentItemDetailsWindowController);

public:
    /// The item of the context the window was opened with.
    const Ref<EquipmentItemInstance>& GetEquipmentItemInstance() const { return _item; }
    GemInstance* SelectedGem() const { return _selectedGem.Get(); }
    bool ReplaceModeActive() const { return _replaceModeActive; }
    void SetSelectedGem(GemInstance* gem);
    void RefreshDetails();
    void SetGemReplaceModeActive(bool active);
    void UnequipGem(GemInstance* gem);

protected:
    void PrepareToOpenWindow(EquipmentItemDetailsWindowContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnWindowClosed(bool onPreload) override;

private:
    void StopListening();

    void OnCurrencyChanged(CurrencyPocket&, CurrencyChange);
    void OnGemClicked(GemDisplay& display);
    void OnUnequipRequested(EquippedGemDisplay& socket);
    void OnEquipClicked();
    void OnUnequipClicked() { UnequipGem(_selectedGem.Get()); }
    void OnRerollClicked();
    void OnLockClicked();
    void OnCancelReplaceClicked() { SetGemReplaceModeActive(false); }
    void OnLevelUpClicked();
    /// Near the equip button, or near `anchor`.
    void Hint(const LocalizedString& text, SceneObject* anchor = nullptr);

    std::vector<Weak<EquipmentItemDisplay>> _EquipmentDisplays;
    std::vector<Weak<CurrencyDisplay>> _LevelUpPriceCurrencyDisplays;
    Weak<AToggleableBehaviour> _LevelUpAvailableToggle;
    Weak<AToggleableBehaviour> _IsAnyGemSelectedToggle;
    Weak<GemDisplay> _SelectedGemDetailsDisplay;
    Weak<AMultiStateBehaviour> _SelectedGemEquipState;
    Weak<Button> _EquipButton;
    Weak<Button> _UnequipButton;
    Weak<Button> _RerollBonusButton;
    Weak<AToggleableBehaviour> _SelectedGemRerollAvailableToggle;
    Ref<WindowDefinition> _RerollBonusWindowDefinition;
    Weak<Button> _ButtonToggleLockForMerge;
    Weak<Button> _ButtonCancelGemReplaceMode;
    Weak<Button> _LevelUpButton;
    Weak<TweenAnimationController> _LevelUpTween;
    Weak<GemsInventoryScrollerDisplay> _GemsInventoryScrollerDisplay;
    Weak<AToggleableBehaviour> _GemReplaceModeToggle;
    LocalizedString _TermGemEquipped;
    LocalizedString _TermGemRemoved;
    LocalizedString _TermGemReplaced;
    LocalizedString _TermReplacedForBetterGem;
    LocalizedString _TermNotEnoughPlans;  ///< Why a level-up short of plans does nothing; coins open the shop.

    Weak<SocketedEquipmentManager> _equipment;
    Weak<MessagesManager> _messages;
    Weak<ICurrencyManager> _currencies;
    Ref<EquipmentItemInstance> _item;
    Ref<GemInstance> _selectedGem;
    Ref<GemInstance> _pendingGem;
    bool _replaceModeActive = false;
    bool _listening = false;
};

/// The hero screen's part that turns a tap on a gem into that gem's item details.
class EquipmentViewController final : public AViewBehaviour {
    REFLECTED(EquipmentViewController);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;

private:
    void OnGemClicked(GemDisplay& display);
    void OnHeroClicked(HeroDisplay& display);

    Weak<GemsInventoryScrollerDisplay> _GemsScroller;
    Weak<HeroesInventoryScrollerDisplay>
        _HeroesScroller;  ///< May be left out where the heroes have a screen of their own.

    Weak<SocketedEquipmentManager> _equipment;
    Weak<HeroSkinsManager> _heroes;
};

}  // namespace Entities
