#pragma once

#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
inline namespace DialogWindow {

/// What a dialog's button answers.
class IDialogResult : public virtual Object {
public:
    virtual Ref<Object> Value() const = 0;
};

/// Answers yes or no.
class BoolDialogResult final : public IDialogResult {
    REFLECTED(BoolDialogResult);

public:
    Ref<Object> Value() const override { return Boxed(_Value); }

private:
    bool _Value = false;
};

/// Answers a number.
class IntDialogResult final : public IDialogResult {
    REFLECTED(IntDialogResult);

public:
    Ref<Object> Value() const override { return Boxed(_Value); }

private:
    int _Value = 0;
};

/// One button of a dialog.
class DialogButtonPreset {
public:
    REFLECTED_STRUCT(DialogButtonPreset);

    const VisualPresetBundle& Visual() const { return _Visual; }
    Ref<Object> Result() const { return _Result ? _Result->Value() : nullptr; }

private:
    VisualPresetBundle _Visual;
    Ref<IDialogResult> _Result;
};

/// The context of a dialog window.
class IDialogSetup : public virtual Object {
public:
    virtual const VisualPresetBundle& Visual() const = 0;
    virtual const std::vector<DialogButtonPreset>& ButtonPresets() const = 0;
};

/// An authored dialog.
class DialogSetup final : public Asset, public IDialogSetup {
    REFLECTED(DialogSetup);

public:
    const VisualPresetBundle& Visual() const override { return _Visual; }
    const std::vector<DialogButtonPreset>& ButtonPresets() const override { return _ButtonPresets; }

private:
    VisualPresetBundle _Visual;
    std::vector<DialogButtonPreset> _ButtonPresets;
};

/// A dialog that stays open until the work that its answer starts is done.
class ComplexDialogSetup final : public IDialogSetup {
public:
    using CloseAction = Delegate<Task<>(Ref<Object>)>;

    ComplexDialogSetup(Ref<DialogSetup> baseSetup, CloseAction delayedCloseAction)
        : BaseSetup(std::move(baseSetup)), DelayedCloseAction(std::move(delayedCloseAction)) {}

    const VisualPresetBundle& Visual() const override { return BaseSetup->Visual(); }
    const std::vector<DialogButtonPreset>& ButtonPresets() const override { return BaseSetup->ButtonPresets(); }

    Ref<DialogSetup> BaseSetup;
    CloseAction DelayedCloseAction;
};

}  // namespace DialogWindow
}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
