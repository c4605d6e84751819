/*
 * Keeps a navigation button's selected and locked looks up to date while it is shown, and handles
 * its clicks. OnShow starts listening to screen changes and to the unlock requirement, and OnHide
 * stops both. Either signal leads to Show, which reads the state afresh instead of keeping a copy.
 * A click changes the screen or ends in Refuse.
 */
#include "Entities/View/Navigation/NavigationButton.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Entities {

REFLECT(NavigationButton, SingleButtonViewBehaviour) {
    FIELD(_Screen).Required();
    FIELD(_SelectedToggle).Required();
    FIELD(_LockedToggle).Required();
    FIELD(_RefusalAnimation);
}

void NavigationButton::OnShow() {
    SingleButtonViewBehaviour::OnShow();
    _listening = true;
    AGame::Service<ScreenManager>()->OnNewScreenShownSignal.AddListener(this, &NavigationButton::OnNewScreenShown);
    if (const auto& requirement = _Screen->UnlockRequirement())
        requirement->StartListening({this, &NavigationButton::Refresh});
    // Sets both looks at once, without a transition, as they may be out of date from the time it
    // was hidden.
    Show(true);
}

void NavigationButton::OnHide() {
    SingleButtonViewBehaviour::OnHide();
    // A hide without a show before it, or a second one, has no listeners to take away.
    if (!std::exchange(_listening, false)) return;
    if (const auto screens = AGame::TryGetService<ScreenManager>()) {
        screens->OnNewScreenShownSignal.RemoveListener(this, &NavigationButton::OnNewScreenShown);
    }
    if (const auto& requirement = _Screen->UnlockRequirement())
        requirement->StopListening({this, &NavigationButton::Refresh});
}

void NavigationButton::Show(bool immediate) {
    const bool selected = AGame::Service<ScreenManager>()->CurrentScreenID() == _Screen->ID();
    const bool locked = !_Screen->IsUnlocked();
    // Outside the first call a toggle is set only when its state differs, so an unrelated signal
    // does not set it again.
    if (immediate || selected != _SelectedToggle->State()) _SelectedToggle->SetState(selected, immediate);
    if (immediate || locked != _LockedToggle->State()) _LockedToggle->SetState(locked, immediate);
}

void NavigationButton::OnButtonClicked() {
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    // Comes before the lock check, so a click during a change, or on the current screen, is
    // ignored and not refused.
    if (screens->IsChanging() || screens->CurrentScreenID() == _Screen->ID()) return;
    if (!_Screen->IsUnlocked()) return Refuse();
    screens->ChangeScreen(_Screen);
}

void NavigationButton::Refuse() {
    if (_RefusalAnimation) _RefusalAnimation->Play();
    // With no message the refusal is the animation alone, if there is one.
    if (_Screen->LockedMessage().IsEmpty()) return;
    const Weak<MessagesManager> messages = AGame::Service<MessagesManager>();
    messages->SpawnHintPopupMessage(_Screen->LockedMessage().ToString(), Color::WHITE, &Owner(),
                                    messages->WarningIcon());
}

}  // namespace Entities
