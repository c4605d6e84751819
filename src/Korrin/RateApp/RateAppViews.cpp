/*
 * Connects the buttons of the rating views to IRateAppManager. A view adds its click listeners in
 * OnShow and takes them off in OnHide. A confirm click goes through CompleteRateFlow, whose
 * continuation raises the view's own signal, while a decline raises a signal without asking the
 * service. The service is looked up again at each use, and a click that needs it does nothing when
 * there is none.
 */
#include "Korrin/RateApp/RateAppViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/RateApp/RateAppManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {
inline namespace RateApp {

REFLECT(ARateAppController, AViewBehaviour) {
    FIELD(_ConfirmButton);
    FIELD(_DeclineButtons);
}

REFLECT(RateAppSimpleController, ARateAppController) {}

REFLECT(RateStarController, Component) {
    FIELD(_Button).Required();
    FIELD(_EnabledStateToggle);
}

REFLECT(RateAppStarsController, ARateAppController) {
    FIELD(_ConfirmButtonState);
    FIELD(_Stars);
}

REFLECT(WindowRateAppStarsController, RateAppStarsController) {}

REFLECT(ManualRateAppButton, Component) {}

void ARateAppController::Initialize() {
    if (const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>()) rating->PrepareRateFlow();
}

void ARateAppController::OnShow() {
    AViewBehaviour::OnShow();
    if (_ConfirmButton) _ConfirmButton->ClickedSignal.AddListener(this, &ARateAppController::OnRateClicked);
    for (const Weak<Button>& decline : _DeclineButtons) {
        if (decline) decline->ClickedSignal.AddListener(this, &ARateAppController::OnDeclineClicked);
    }
}

void ARateAppController::OnHide() {
    AViewBehaviour::OnHide();
    if (_ConfirmButton) _ConfirmButton->ClickedSignal.RemoveListener(this, &ARateAppController::OnRateClicked);
    // After a decline the listeners are already off, and this pass runs over the same buttons
    // again.
    DisconnectDeclineButtons();
}

// Further clicks on any decline button go unheard until the next OnShow connects them again.
// Overrides call this first, then report the decline.
void ARateAppController::OnDeclineClicked() {
    DisconnectDeclineButtons();
}

void ARateAppController::DisconnectDeclineButtons() {
    for (const Weak<Button>& decline : _DeclineButtons) {
        if (decline) decline->ClickedSignal.RemoveListener(this, &ARateAppController::OnDeclineClicked);
    }
}

void RateAppSimpleController::OnDeclineClicked() {
    ARateAppController::OnDeclineClicked();
    RatingPostponed.Dispatch();
}

void RateAppSimpleController::OnRateClicked() {
    const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>();
    if (!rating) return;
    // The continuation holds the view weakly, because the view may be gone by the time the flow
    // completes; the signal is then not raised.
    rating->CompleteRateFlow(std::nullopt, [self = Weak<RateAppSimpleController>(this)] {
        if (self) self->RatingCompleted.Dispatch();
    });
}

bool RateStarController::State() const {
    // A star without a toggle reads as unlit, whatever was last set.
    return _EnabledStateToggle && _EnabledStateToggle->State();
}

void RateStarController::SetState(bool state) {
    if (_EnabledStateToggle) _EnabledStateToggle->SetState(state);
}

void RateAppStarsController::OnShow() {
    ARateAppController::OnShow();
    for (size_t i = 0; i < _Stars.size(); ++i) {
        Button* button = _Stars[i] ? _Stars[i]->GetButton() : nullptr;
        // An empty slot is skipped but keeps its number: with the second slot empty, the third
        // star still stands for 3.
        if (!button) continue;
        const int stars = static_cast<int>(i) + 1;
        const Signal<>::Callback listener(this, [this, stars] { ChooseStars(stars); });
        button->ClickedSignal.AddListener(listener);
        _starListeners.emplace_back(button, listener);
    }
    if (_ConfirmButtonState) _ConfirmButtonState->SetState(false);
    // Each show starts over with no star lit and the confirm state off, whatever was chosen
    // before.
    SetRating(0);
}

void RateAppStarsController::OnHide() {
    for (const auto& [button, listener] : _starListeners) {
        if (button) button->ClickedSignal.RemoveListener(listener);
    }
    _starListeners.clear();
    ARateAppController::OnHide();
}

void RateAppStarsController::SetRating(int rating) {
    _currentRating = rating;
    for (size_t i = 0; i < _Stars.size(); ++i) {
        // The index counts from 0, so a rating of 3 lights slots 0, 1 and 2 and turns the rest
        // off; 0 turns all of them off.
        if (_Stars[i]) _Stars[i]->SetState(static_cast<int>(i) < rating);
    }
}

void RateAppStarsController::ChooseStars(int rating) {
    SetRating(rating);
    if (_ConfirmButtonState) _ConfirmButtonState->SetState(true);
}

void RateAppStarsController::OnRateClicked() {
    const Weak<IRateAppManager> service = AGame::TryGetService<IRateAppManager>();
    if (!service) return;
    // Copied now, since SetRating may change the field before the continuation runs.
    const int rating = _currentRating;
    service->CompleteRateFlow(rating, [self = Weak<RateAppStarsController>(this), rating] {
        if (self) self->OnRateCompleted(rating);
    });
}

void RateAppStarsController::OnDeclineClicked() {
    ARateAppController::OnDeclineClicked();
    OnRateCompleted(std::nullopt);
}

void RateAppStarsController::OnRateCompleted(std::optional<int> rating) {
    RatingCompleted.Dispatch(rating);
}

void WindowRateAppStarsController::OnRateCompleted(std::optional<int> rating) {
    // Listeners of RatingCompleted hear the rating before the window starts to close. Without a
    // window controller among the parents, the signal is all that happens.
    RateAppStarsController::OnRateCompleted(rating);
    if (auto* window = Owner().GetComponentInParent<BaseWindowController>())
        window->CloseWindow(Boxed(RateAppWindowResult{rating}));
}

void ManualRateAppButton::OnWake() {
    Component::OnWake();
    if (!_button) _button = Owner().GetComponent<Button>();
    if (_button) _button->ClickedSignal.AddListener(this, &ManualRateAppButton::OnClicked);
}

// Pairs with OnWake, so the button is listened to for the component's whole life and not just
// while a view is shown.
void ManualRateAppButton::OnDestroy() {
    if (_button) _button->ClickedSignal.RemoveListener(this, &ManualRateAppButton::OnClicked);
    Component::OnDestroy();
}

void ManualRateAppButton::OnClicked() {
    if (const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>()) rating->OpenManualRating();
}

}  // namespace RateApp
}  // namespace Korrin
