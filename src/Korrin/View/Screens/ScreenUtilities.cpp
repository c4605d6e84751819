/*
 * Ties authored content to the screens: a condition that holds while a given screen is active, a
 * button that changes screen, and a simple pause. The condition waits for the managers, then
 * listens to their signals merely to report that its state may have changed; GetValue works out
 * the answer afresh on each call. The pause uses no manager, just its canvas and the global time
 * scale.
 */
#include "Korrin/View/Screens/ScreenUtilities.h"

#include "Engine/Application/Application.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(ActiveScreenRequirement, ABoolRequirement) {
    type.JsonName("activeScreenRequirement");
    FIELD(_ScreenDefinition).Json("ScreenDefinition");
    FIELD(_RequireFocus).Json("RequireFocus");
}

REFLECT(ScreenManagerCheats, Component) {}

REFLECT(ChangeScreenButton, Component) {
    FIELD(_Definition);
    FIELD(_Screen).Alias("ScreenID");
}

REFLECT(PauseManager, Component) {
    // Controls call these through their authored events.
    METHOD(Pause);
    METHOD(Quit);
}

void ActiveScreenRequirement::RegisterListeners() {
    _screensPending = AGame::WhenServiceWeak<ScreenManager>();
    _screensPending->Then(this, &ActiveScreenRequirement::OnScreenManager);
    if (!_RequireFocus) return;
    _windowsPending = AGame::WhenServiceWeak<WindowManager>();
    _windowsPending->Then(this, &ActiveScreenRequirement::OnWindowManager);
}

void ActiveScreenRequirement::UnregisterListeners() {
    // Either stage may have been reached, so both the pending promises and the signals are let go
    // of. The test of _RequireFocus below mirrors the one in RegisterListeners.
    if (_screensPending) _screensPending->RemoveListener(this, &ActiveScreenRequirement::OnScreenManager);
    if (_windowsPending) _windowsPending->RemoveListener(this, &ActiveScreenRequirement::OnWindowManager);
    _screensPending = nullptr;
    _windowsPending = nullptr;
    if (const auto screens = AGame::TryGetService<ScreenManager>()) {
        screens->OnScreenChangedSignal.RemoveListener(this, &ActiveScreenRequirement::OnScreenChanged);
    }
    if (!_RequireFocus) return;
    if (const auto windows = AGame::TryGetService<WindowManager>()) {
        windows->WindowEventSignal().RemoveListener(this, &ActiveScreenRequirement::OnWindowEvent);
    }
}

void ActiveScreenRequirement::OnScreenManager(const Weak<ScreenManager>& screens) {
    screens->OnScreenChangedSignal.AddListener(this, &ActiveScreenRequirement::OnScreenChanged);
    // A screen may have become active before this listener was added, so the state is reported
    // once on arrival.
    DispatchStateChanged();
}

void ActiveScreenRequirement::OnWindowManager(const Weak<WindowManager>& windows) {
    windows->WindowEventSignal().AddListener(this, &ActiveScreenRequirement::OnWindowEvent);
    DispatchStateChanged();
}

bool ActiveScreenRequirement::GetValue() const {
    const auto screens = AGame::TryGetService<ScreenManager>();
    const IScreenDetail* active = screens ? screens->ActiveScreen() : nullptr;
    // Compares the objects and not their ids: another definition with the same id does not count,
    // and an unset _ScreenDefinition never matches.
    if (!active || &active->GetScreenDefinition() != _ScreenDefinition.Get()) return false;
    return !_RequireFocus || !AGame::Service<WindowManager>()->WindowDetailInFocus();
}

Weak<Button> ChangeScreenButton::GetButton() const {
    // It needs a button on its object, and brings one where content gave none.
    if (!_button) _button = &Owner().GetOrAddComponent<Button>();
    return _button;
}

void ChangeScreenButton::OnEnable() {
    GetButton()->ClickedSignal.AddListener(this, &ChangeScreenButton::OnClick);
}

void ChangeScreenButton::OnDisable() {
    // Uses the field and not GetButton, which would add a button just to stop listening to it.
    if (_button) _button->ClickedSignal.RemoveListener(this, &ChangeScreenButton::OnClick);
}

void ChangeScreenButton::OnClick() {
    // Without a definition a click does nothing. A click during a change is refused by the
    // manager.
    if (_Definition) AGame::Service<ScreenManager>()->ChangeScreen(_Definition);
}

void PauseManager::OnFirstFrame() {
    _canvas = &Owner().GetOrAddComponent<Canvas>();
    // Pause flips the canvas, so it has to start hidden to appear on the first press.
    _canvas->SetEnabled(false);
}

void PauseManager::OnFrameUpdate() {
    if (Input::WasKeyPressed(Key::Back)) Pause();
}

void PauseManager::Pause() {
    if (_canvas) _canvas->SetEnabled(!_canvas->Enabled());
    // The first press takes the scale from 1 to 0 and the second back to 1. Resuming sets 1,
    // whatever the scale was before the pause.
    Time::SetTimeScale(Time::TimeScale() == 0 ? 1 : 0);
}

void PauseManager::Quit() {
    Application::RequestQuit();
}

}  // namespace Korrin
