/*
 * Connects buttons to windows: they close the window they belong to, quit the game, or open
 * another window. The kinds built on AWindowButton listen to their button only while their parent
 * view shows them, and pass a click on to OnClicked. OpenWindowButton listens from waking to
 * destruction instead. It also follows the window manager's events, so that it can block its
 * button while a window is open.
 */
#include "Korrin/View/Windows/Util/WindowButtons.h"

#include "Engine/Application/Application.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {

REFLECT(AWindowButton, AWindowBehaviour) {}

REFLECT(CloseWindowButton, AWindowButton) {
    FIELD(_CloseImmediately).Alias("CloseImmediately");
    FIELD(_ReturnValue).Alias("ReturnValue");
    FIELD(_ReturnString).Alias("ReturnString");
    FIELD(_ReturnInt).Alias("ReturnInt");
    FIELD(_ReturnBool).Alias("ReturnBool");
}

REFLECT(QuitGameButton, AWindowButton) {
    FIELD(ShowConfirmationWindow);
    FIELD(ConfirmationWindowDefinition);
    FIELD(ConfirmationWindowSetup);
}

REFLECT(OpenWindowButton, Component) {
    FIELD(_WindowDefinition).Alias("WindowDefinition");
    FIELD(_Context);
    FIELD(_DisableButtonInOpenedWindow);
    FIELD(_Location);
    FIELD(_DisabledButtonToggle);
    FIELD(_OpenCallbackEvents).Alias("OpenCallbackEvents");
    FIELD(_CloseCallbackEvents).Alias("CloseCallbackEvents");
}

void AWindowButton::OnShowView(ABaseParentViewBehaviour* parentView) {
    AWindowBehaviour::OnShowView(parentView);
    // Looked up at the first showing and then kept. On an object without a button this view simply
    // never gets a click.
    if (!_button) _button = GetComponent<Button>();
    if (_button) _button->ClickedSignal.AddListener(this, &AWindowButton::OnClicked);
}

void AWindowButton::OnHideView(ABaseParentViewBehaviour* parentView) {
    AWindowBehaviour::OnHideView(parentView);
    if (_button) _button->ClickedSignal.RemoveListener(this, &AWindowButton::OnClicked);
}

void AWindowButton::OnDestroy() {
    // The base hides a shown view first, which takes the listener off the button.
    AWindowBehaviour::OnDestroy();
    _button = nullptr;
}

Ref<Object> CloseWindowButton::Result() const {
    switch (_ReturnValue) {
        case ReturnType::Nothing: return nullptr;
        case ReturnType::String: return Boxed(_ReturnString);
        case ReturnType::Integer: return Boxed(_ReturnInt);
        case ReturnType::Bool: return Boxed(_ReturnBool);
    }
    // Reached when _ReturnValue holds a number outside the enum, such as 4, since the four cases
    // above all return.
    throw std::out_of_range("ReturnValue");
}

void QuitGameButton::QuitGame() {
    Application::RequestQuit();
}

// QuitGameButton has a member called ConfirmationWindowSetup that hides the type of the same name,
// hence the namespace in front of the type.
void QuitGameButton::QuitGameWithConfirmation(const Ref<WindowDefinition>& window,
                                              const Ref<Korrin::ConfirmationWindowSetup>& setup) {
    // The setup travels as the window's context. The callback is a static function, so the answer
    // can be handled even if the button that asked is gone by then.
    AGame::Service<WindowManager>()->OpenWindowOnRoot(window, setup, &OnExitConfirmation);
}

void QuitGameButton::OnExitConfirmation(const WindowReturnData& answer) {
    // Quits only on a result that is a bool and true. A window closed with no result, or with one
    // of another type, leaves the game running.
    if (answer.TryCastResult<bool>() == true) QuitGame();
}

void QuitGameButton::OnQuitClick() {
    if (!ShowConfirmationWindow) return QuitGame();
    QuitGameWithConfirmation(ConfirmationWindowDefinition, ConfirmationWindowSetup);
}

void OpenWindowButton::OnWake() {
    _button = GetComponent<Button>();
    if (_button) _button->ClickedSignal.AddListener(this, &OpenWindowButton::OnClick);
    _windowManager = AGame::TryGetService<WindowManager>();
    if (_windowManager) _windowManager->WindowEventSignal().AddListener(this, &OpenWindowButton::Evaluate);
    // Window events report only later changes, so the state at waking has to be worked out once
    // here.
    Evaluate();
}

void OpenWindowButton::OnDestroy() {
    if (_button) _button->ClickedSignal.RemoveListener(this, &OpenWindowButton::OnClick);
    _button = nullptr;
    if (_windowManager) _windowManager->WindowEventSignal().RemoveListener(this, &OpenWindowButton::Evaluate);
}

// Anywhere: pressable while its window is open nowhere. OnlyOnTop: pressable while no window at all is on top, as the
// window would only open over it.
void OpenWindowButton::Evaluate() {
    // Unless the option is set, the button's own interactable state is left alone.
    if (!_DisableButtonInOpenedWindow || (!_button && !_DisabledButtonToggle)) return;
    const WindowManager* windows = _windowManager.Get();
    // For OnlyOnTop with a definition set, a window on top gives true != true, so the button is
    // blocked; no top window, or no manager, gives false != true, so it can be pressed. For
    // Anywhere, a missing manager or definition leaves it pressable.
    const bool interactable = _Location == OpenedWindowLocation::OnlyOnTop
                                  ? (windows && windows->GetTopWindow()) != static_cast<bool>(_WindowDefinition)
                                  : !(windows && _WindowDefinition && windows->GetOpenedWindow(*_WindowDefinition));
    if (_button) _button->SetInteractable(interactable);
    if (_DisabledButtonToggle) _DisabledButtonToggle->SetState(interactable);
}

void OpenWindowButton::OnClick() {
    if (!_WindowDefinition) return Debug::LogErrorFormat(this, "[{}] WindowDefinition is null", TypeName());
    // The callback for closing is passed before the one for opening, the same order as in
    // OpenWindowOnRoot. Swapping them would not match the parameter types of the two lambdas.
    _WindowDefinition->OpenWindow(_Context, {this, [this](const WindowReturnData&) { _CloseCallbackEvents.Invoke(); }},
                                  {this, [this](WindowDetail&) { _OpenCallbackEvents.Invoke(); }});
}

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
