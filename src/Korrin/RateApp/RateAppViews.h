#pragma once

#include <optional>

#include "Engine/Signals/Signal.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AToggleableBehaviour;

inline namespace RateApp {

/// The choice inside the rating window: a button that rates, and buttons that decline.
class ARateAppController : public AViewBehaviour {
    REFLECTED(ARateAppController);

public:
    /// Counts the window as shown.
    void Initialize();

protected:
    void OnShow() override;
    void OnHide() override;
    /// Disconnects the decline buttons, so that a decline counts once.
    virtual void OnDeclineClicked();
    virtual void OnRateClicked() = 0;

    Weak<Button> _ConfirmButton;
    std::vector<Weak<Button>> _DeclineButtons;

private:
    void DisconnectDeclineButtons();
};

/// Rate or decline, without stars; its listeners decide what follows.
class RateAppSimpleController final : public ARateAppController {
    REFLECTED(RateAppSimpleController);

public:
    Signal<> RatingCompleted;
    Signal<> RatingPostponed;

protected:
    void OnDeclineClicked() override;
    void OnRateClicked() override;
};

/// One star of the rating.
class RateStarController final : public Component {
    REFLECTED(RateStarController);

public:
    Button* GetButton() const { return _Button.Get(); }
    bool State() const;
    void SetState(bool state);

private:
    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _EnabledStateToggle;
};

/// A row of stars; the confirm button wakes once a star is chosen.
class RateAppStarsController : public ARateAppController {
    REFLECTED(RateAppStarsController);

public:
    int CurrentRating() const { return _currentRating; }
    void SetRating(int rating);

    /// None when the player declined.
    Signal<std::optional<int>> RatingCompleted;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDeclineClicked() override;
    void OnRateClicked() override;
    virtual void OnRateCompleted(std::optional<int> rating);

private:
    void ChooseStars(int rating);

    Weak<AToggleableBehaviour> _ConfirmButtonState;
    std::vector<Weak<RateStarController>> _Stars;

    int _currentRating = 0;
    /// The listeners this view put on the stars' buttons, and only those come off: a button's sound listens too.
    std::vector<std::pair<Weak<Button>, Signal<>::Callback>> _starListeners;
};

/// The stars of the rating window, which close the window when the flow completes.
class WindowRateAppStarsController : public RateAppStarsController {
    REFLECTED(WindowRateAppStarsController);

protected:
    /// The window closes with the rating the flow completed with: none after a decline.
    void OnRateCompleted(std::optional<int> rating) override;
};

/// Opens the store's page of the game, whatever the flow says.
class ManualRateAppButton final : public Component {
    REFLECTED(ManualRateAppButton);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnClicked();

    Weak<Button> _button;
};

}  // namespace RateApp
}  // namespace Korrin
