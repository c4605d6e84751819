#pragma once

#include <vector>

#include "Engine/UI/ListView.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/HeroSkins/HeroRewards.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class AToggleableBehaviour;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class BonusModifiersDisplay;
class HeroDefinition;
class HeroSkinsManager;

/// One hero's card: its look, hero power, bonuses and the offer that sells it, and whether it is owned, new, current
/// or highlighted. With no hero it shows its empty state.
class HeroDisplay final : public AViewBehaviour {
    REFLECTED(HeroDisplay);

public:
    const Ref<HeroDefinition>& GetHeroDefinition() const { return _hero; }
    /// Turns the highlight off.
    void SetHero(Ref<HeroDefinition> hero);
    void SetHighlighted(bool highlighted);
    void RefreshState();
    void SetOffer(const Ref<HeroSkinOfferProvider>& offer);
    const Weak<Button>& GetButton() const { return _Button; }

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

private:
    VisualSwitcherBundle _Visual;
    Weak<Text> _HeroPowerText;
    Ref<ABaseNumberFormatterDefinition> _HeroPowerFormatter;  ///< Whole numbers without one.
    Weak<AToggleableBehaviour> _ToggleEmpty;
    Weak<AToggleableBehaviour> _ToggleIsNew;
    Weak<AToggleableBehaviour> _ToggleLocked;
    Weak<AToggleableBehaviour> _ToggleSelected;
    Weak<AToggleableBehaviour> _ToggleHighlighted;
    Weak<BonusModifiersDisplay> _BonusModifiersDisplay;
    Weak<OfferController> _OfferController;
    Weak<AToggleableBehaviour> _HasOfferToggle;
    Weak<Button> _Button;

    Weak<HeroSkinsManager> _heroSkinsManager;
    Ref<HeroDefinition> _hero;
};

/// The hero the player fights with.
class CurrentHeroDisplay final : public AViewBehaviour {
    REFLECTED(CurrentHeroDisplay);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

private:
    void Refresh();

    Weak<HeroDisplay> _HeroDisplay;

    Weak<HeroSkinsManager> _heroSkinsManager;
};

/// Every hero side by side, with arrows that page through them.
class HeroesSimpleScrollerDisplay final : public AViewBehaviour, public IListDataSource {
    REFLECTED(HeroesSimpleScrollerDisplay);

public:
    const Ref<HeroDefinition>& HighlightedHero() const { return _highlightedHero; }
    /// Clears the hero's new mark and brings it into view.
    void SetHighlightedHero(const Ref<HeroDefinition>& hero);
    void RefreshData();
    void RefreshArrows();

    Signal<HeroDisplay&> SignalHeroClicked;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnScrolled(Vector2) { RefreshArrows(); }
    void OnPrevClicked();
    void OnNextClicked();
    void JumpTo(int index, float alignment);

    int GetNumberOfCells(ListView&) override;
    float GetCellViewSize(ListView& list, int dataIndex) override;
    ListCell* GetCellView(ListView& list, int dataIndex) override;

    Weak<ListView> _Scroller;
    Ref<ListCell> _HeroDisplayTemplate;
    Weak<Button> _PrevArrow;
    Weak<Button> _NextArrow;
    float _ScrollTweenDuration = 0.3F;  ///< Seconds.

    Weak<HeroSkinsManager> _heroSkinsManager;
    Ref<HeroDefinition> _highlightedHero;
    std::vector<Ref<HeroDefinition>> _heroes;
};

/// Every hero in a grid that always has an empty row to spare.
class HeroesInventoryScrollerDisplay final : public AViewBehaviour, public IListDataSource {
    REFLECTED(HeroesInventoryScrollerDisplay);

public:
    void RefreshData();
    int RowCount() const { return static_cast<int>(_dataRows.size()); }

    Signal<HeroDisplay&> SignalHeroClicked;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowHero(SceneObject& cell, const Ref<HeroDefinition>& hero);

    int GetNumberOfCells(ListView&) override { return RowCount(); }
    float GetCellViewSize(ListView& list, int dataIndex) override;
    ListCell* GetCellView(ListView& list, int dataIndex) override;

    Weak<ListView> _Scroller;
    Ref<GridRowCell> _HeroRowTemplate;
    int _MinDisplayedRows = 4;

    Weak<HeroSkinsManager> _heroSkinsManager;
    std::vector<InventoryItemsRow<HeroDefinition>> _dataRows;
};

/// Which hero the detail window opens on; none is the current one.
class HeroDetailWindowContext final : public Object {
    REFLECTED(HeroDetailWindowContext);

public:
    explicit HeroDetailWindowContext(Ref<HeroDefinition> hero = nullptr) : _HeroDefinition(std::move(hero)) {}
    const Ref<HeroDefinition>& GetHeroDefinition() const { return _HeroDefinition; }

private:
    Ref<HeroDefinition> _HeroDefinition;
};

/// The heroes, one of them highlighted and shown large, and the button that makes it the one the player fights with.
class HeroDetailWindowController final : public WindowController<HeroDetailWindowContext> {
    REFLECTED(HeroDetailWindowController);

public:
    const Ref<HeroDefinition>& HighlightedHero() const { return _highlightedHero; }
    void SetHighlightedHero(const Ref<HeroDefinition>& hero);
    /// Names no hero: the window opens on the current one.
    Ref<Object> DefaultContext() override { return New<HeroDetailWindowContext>(); }

protected:
    void PrepareToOpenWindow(HeroDetailWindowContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnHeroClicked(HeroDisplay& display);
    void OnSelectClicked();
    void RefreshSelectButton();

    std::vector<Weak<HeroDisplay>> _HighlightedHeroDisplays;
    Weak<HeroesSimpleScrollerDisplay> _HeroesScroller;
    Weak<Button> _SelectButton;

    Weak<HeroSkinsManager> _heroSkinsManager;
    Ref<HeroDefinition> _highlightedHero;
};

/// Opens the hero detail window on the hero that the player taps in a strip or grid of heroes.
class HeroDetailWindowOpener final : public AViewBehaviour {
    REFLECTED(HeroDetailWindowOpener);

    void OnShow() override;
    void OnHide() override;
    void OnHeroClicked(HeroDisplay& display);

    Weak<HeroesSimpleScrollerDisplay> _HeroesScroller;
    Weak<HeroesInventoryScrollerDisplay> _HeroesGrid;
};

/// A hero's look in a reward.
class HeroRewardDisplay final : public Component {
    REFLECTED(HeroRewardDisplay);

public:
    /// Nothing for no hero.
    void SetAmount(const Ref<HeroDefinition>& hero);
    const Ref<HeroDefinition>& Hero() const { return _hero; }

private:
    VisualSwitcherBundle _Visual;
    Ref<HeroDefinition> _hero;
};

/// A hero that is a reward, with a button that shows the hero in the detail window.
class HeroRewardInstanceDisplay final : public ARewardInstanceDisplay<HeroSkinRewardInstance> {
    REFLECTED(HeroRewardInstanceDisplay);

public:
    void OpenHeroDetail();

protected:
    void Display(HeroSkinRewardInstance& reward) override;
    void OnShow() override;
    void OnHide() override;

private:
    Weak<HeroRewardDisplay> _HeroDisplay;
    Weak<Button> _OpenHeroDetailsButton;
    Ref<WindowDefinition> _HeroDetailsWindow;

    Ref<HeroDefinition> _heroDefinition;
};

}  // namespace Entities
