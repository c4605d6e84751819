#pragma once

#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Windows/Util/DialogSetup.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
inline namespace DialogWindow {

/// One of a dialog window's buttons.
class DialogButtonController final : public Component {
    REFLECTED(DialogButtonController);

public:
    const DialogButtonPreset& Preset() const { return _preset; }
    void Initialize(const DialogButtonPreset& preset);

    /// With the preset's result.
    Signal<Ref<Object>> ButtonPressedSignal;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClick() { ButtonPressedSignal.Dispatch(_preset.Result()); }

    Weak<Button> _Button;
    VisualSwitcherBundle _Visual;
    DialogButtonPreset _preset;
};

/// A window whose look and buttons come from its setup. It closes with the pressed button's result.
class DialogWindowController : public WindowController<IDialogSetup> {
    REFLECTED(DialogWindowController);

public:
    void HandleBackKeyPress() override;

protected:
    void PrepareToOpenWindow(IDialogSetup& setup) override;

private:
    Task<> OnButtonPressed(Ref<Object> result);

    VisualSwitcherBundle _Visual;
    std::vector<Weak<DialogButtonController>> _Buttons;
};

}  // namespace DialogWindow
}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
