/*
 * Dresses a dialog window from its setup and closes it with the result of the pressed button. A
 * click reaches the DialogButtonController, which dispatches its preset's result to
 * OnButtonPressed in the window. If the context is a ComplexDialogSetup with a close action, the
 * window first stops being interactive, awaits that action and closes only if it succeeded.
 */
#include "Korrin/View/Windows/Util/DialogWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
inline namespace DialogWindow {

REFLECT(DialogButtonController, Component) {
    FIELD(_Button).Required();
    FIELD(_Visual);
}

REFLECT(DialogWindowController, WindowController) {
    FIELD(_Visual);
    FIELD(_Buttons);
}

void DialogButtonController::OnWake() {
    _Button->ClickedSignal.AddListener(this, &DialogButtonController::OnClick);
}

void DialogButtonController::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &DialogButtonController::OnClick);
}

void DialogButtonController::Initialize(const DialogButtonPreset& preset) {
    _preset = preset;
    _Visual.ApplyPresets(preset.Visual());
}

void DialogWindowController::PrepareToOpenWindow(IDialogSetup& setup) {
    WindowController::PrepareToOpenWindow(setup);
    // An earlier opening may have ended while its close action was still running, and
    // OnButtonPressed then returns without switching this back on.
    SetInteractive(true);
    _Visual.ApplyPresets(setup.Visual());
    for (size_t i = 0; i < _Buttons.size(); ++i) {
        // Preset i goes to button i. With three buttons and two presets, the third button is
        // hidden.
        const bool used = i < setup.ButtonPresets().size();
        _Buttons[i]->Owner().SetActive(used);
        if (!used) continue;
        _Buttons[i]->Initialize(setup.ButtonPresets()[i]);
        _Buttons[i]->ButtonPressedSignal.AddListener(this, &DialogWindowController::OnButtonPressed);
    }
}

void DialogWindowController::HandleBackKeyPress() {
    // While a close action runs the window is not interactive, so the back key cannot close it
    // either.
    if (Interactive()) WindowController::HandleBackKeyPress();
}

Task<> DialogWindowController::OnButtonPressed(Ref<Object> result) {
    const Ref<ComplexDialogSetup> complex = Cast<ComplexDialogSetup>(&CurrentContext());
    if (!complex || !complex->DelayedCloseAction) co_return CloseWindow(result);

    // The answer has been given: a second press must not start the work again.
    const Ref<WindowDetail> opening = GetWindowDetail();
    // Noted before the wait and compared after it, so that work which ends late does not close a
    // later opening.
    const int generation = opening ? opening->Generation() : 0;
    SetInteractive(false);
    bool done = false;
    try {
        co_await complex->DelayedCloseAction(result);
        done = true;
    } catch (const OperationCanceled&) {
    } catch (const std::exception&) {
        Debug::LogException(std::current_exception(), this);
    }
    if (!opening || opening->Generation() != generation || opening->IsClosingOrClosed()) co_return;
    // After a cancelled or failed action the window stays open, and the player can press again.
    SetInteractive(true);
    if (done) CloseWindow(result);
}

}  // namespace DialogWindow
}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
