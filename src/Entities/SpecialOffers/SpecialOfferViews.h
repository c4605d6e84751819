#pragma once

#include <vector>

#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/SpecialOffers/SpecialOfferDefinitions.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AToggleableBehaviour;
class PersistentIntVariable;
class SimpleTimerView;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class ASpecialOfferController;
class SpecialOfferManager;

/// What the special-offer window shows: a content template, and the data that the content is given.
class OfferWindowContext final : public Object {
    REFLECTED(OfferWindowContext);

public:
    OfferWindowContext() = default;
    OfferWindowContext(Ref<ASpecialOfferController> specialOfferController, Ref<Object> data)
        : SpecialOfferController(std::move(specialOfferController)), Data(std::move(data)) {}

    Ref<ASpecialOfferController> SpecialOfferController;  ///< A template, made anew for each opening.
    Ref<Object> Data;
};

/// The content of the special-offer window, which the window makes for each opening.
class ASpecialOfferController : public ParentViewBehaviour {
    REFLECTED(ASpecialOfferController);

public:
    virtual void Initialize(const Ref<Object>& data) = 0;
    virtual void Terminate() = 0;

    /// The content asks the window to close.
    Signal<> SignalCloseWindow;
};

/// The window of special offers and track offers: it makes the content that its context names.
class OfferWindowController final : public WindowController<OfferWindowContext> {
    REFLECTED(OfferWindowController);

public:
    /// Makes the content that the context names, before the window begins to show.
    void OnWindowOpening() override;
    /// The content asked to close.
    void WindowCloseRequest() { CloseWindow(); }
    void OnWindowClosing() override;

private:
    Weak<SceneObject> _Content;
    Weak<ASpecialOfferController> _specialOfferController;
};

/// Shows one special offer: its pack and its countdown. The window closes once the purchase has begun.
class RedadSpecialOfferController final : public ASpecialOfferController {
    REFLECTED(RedadSpecialOfferController);

public:
    void Initialize(const Ref<Object>& data) override;
    void Terminate() override;
    /// A purchase that went through closes the window.
    void OnOfferPurchased(Ref<PurchaseContext> context);

private:
    Weak<OfferDisplay<>> _OfferDisplay;
    Weak<SimpleTimerView> _SimpleTimerView;
};

/// After games, shows the queued special offers, at most once for each count of games played.
class TryOpenSpecialOfferTask final : public AWindowPopupTask {
    REFLECTED(TryOpenSpecialOfferTask);

public:
    Task<> Execute(CancellationToken token) override;

private:
    Ref<WindowDefinition> _WindowDefinition;
    int _MaxDisplayedOffers = 1;
    Ref<PersistentIntVariable> _GamesPlayedVariable;
    Ref<PersistentIntVariable> _LastDisplayedOfferAtPlayedGamesVariable;
};

/// Holds while special offers wait for the popup. As the popup's condition it lets the queue pass over it at no cost
/// while there is nothing to show.
class SpecialOfferQueuedCondition final : public ABoolCondition {
    REFLECTED(SpecialOfferQueuedCondition);

protected:
    bool GetValue() const override;
};

/// A button on the menu for one active special offer, with its countdown; it opens the offer's window.
class UpsellOfferButton final : public AViewBehaviour {
    REFLECTED(UpsellOfferButton);

public:
    const Ref<Economy::SpecialOfferDefinition>& SpecialOfferDefinition() const { return _specialOfferDefinition; }
    void SetOffer(Ref<Economy::SpecialOfferDefinition> offer);
    void UpdateDisplay();
    void OnOpenWindowPressed();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Weak<AToggleableBehaviour> _IsVisibleToggle;
    VisualSwitcherBundle _VisualSwitcher;
    Weak<Button> _OpenWindowButton;
    Weak<SimpleTimerView> _TimerView;  ///< Optional.
    Ref<WindowDefinition> _OfferWindow;

    Ref<Economy::SpecialOfferDefinition> _specialOfferDefinition;
    Weak<SpecialOfferManager> _offerManager;
};

/// Makes an upsell button for each active special offer when the menu is shown, and for each that becomes active while
/// it is. A button whose offer ended hides at once, and goes when the menu is shown again.
class UpsellOfferButtonsController final : public AViewBehaviour {
    REFLECTED(UpsellOfferButtonsController);

public:
    void SpawnNewOffer(const Ref<Economy::SpecialOfferDefinition>& offer);
    void DisplayedOffer(const Ref<Economy::SpecialOfferDefinition>& offer);
    const std::vector<Weak<UpsellOfferButton>>& ActiveButtons() const { return _activeUpsellOfferButtons; }

protected:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;

private:
    bool Shows(const Economy::SpecialOfferDefinition& offer) const;

    Ref<SceneObject> _UpsellOfferButton;  ///< A template whose root has an UpsellOfferButton.
    Weak<SceneObject> _Content;
    Weak<SpecialOfferManager> _specialOfferManager;
    std::vector<Weak<UpsellOfferButton>> _activeUpsellOfferButtons;
};

/// A fixed button for one authored special offer, shown while that offer is active.
class SpecialOfferButtonController final : public AViewBehaviour {
    REFLECTED(SpecialOfferButtonController);

public:
    void UpdateDisplay();
    void OnOpenWindowPressed();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Weak<AToggleableBehaviour> _IsVisibleToggle;
    Ref<Economy::SpecialOfferDefinition> _SpecialOfferDefinition;
    Weak<Button> _OpenWindowButton;
    Ref<WindowDefinition> _OfferWindow;
    Weak<SpecialOfferManager> _offerManager;
};

}  // namespace Entities
