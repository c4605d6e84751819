#pragma once

#include "Engine/Signals/AuthoredEvent.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"
#include "Korrin/View/Windows/IWindowManager.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AToggleableBehaviour;
class WindowManager;
inline namespace View {
inline namespace Window {
inline namespace Util {

class ConfirmationWindowSetup;

/// A view that listens to the button of its object for as long as its parent shows it.
class AWindowButton : public AWindowBehaviour {
    REFLECTED(AWindowButton);

public:
    void OnShowView(ABaseParentViewBehaviour* parentView) override;
    void OnHideView(ABaseParentViewBehaviour* parentView) override;

protected:
    virtual void OnClicked() = 0;
    void OnDestroy() override;

private:
    Weak<Button> _button;  ///< The one on its object, once it has been shown.
};

/// Which of its values a CloseWindowButton answers with.
enum class ReturnType { Nothing, String, Integer, Bool };

/// Closes its window.
class CloseWindowButton : public AWindowButton {
    REFLECTED(CloseWindowButton);

protected:
    void OnClicked() override { CloseWindow(_CloseImmediately, Result()); }

private:
    Ref<Object> Result() const;

    bool _CloseImmediately = false;
    ReturnType _ReturnValue = ReturnType::Nothing;
    std::string _ReturnString;
    int _ReturnInt = 0;
    bool _ReturnBool = false;
};

/// Leaves the game, if need be after asking.
class QuitGameButton final : public AWindowButton {
    REFLECTED(QuitGameButton);

public:
    static void QuitGame();
    static void QuitGameWithConfirmation(const Ref<WindowDefinition>& window,
                                         const Ref<Korrin::ConfirmationWindowSetup>& setup);

    bool ShowConfirmationWindow = false;
    Ref<WindowDefinition> ConfirmationWindowDefinition;
    Ref<Korrin::ConfirmationWindowSetup> ConfirmationWindowSetup;

private:
    static void OnExitConfirmation(const WindowReturnData& answer);
    void OnClicked() override { OnQuitClick(); }
    void OnQuitClick();
};

/// Where an open window disables the button that opens it.
enum class OpenedWindowLocation { Anywhere, OnlyOnTop };

/// Makes the button of its object open a window.
class OpenWindowButton final : public Component {
    REFLECTED(OpenWindowButton);

public:
    const Ref<Object>& Context() const { return _Context; }
    void SetContext(Ref<Object> context) { _Context = std::move(context); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClick();
    void Evaluate();

    Ref<WindowDefinition> _WindowDefinition;
    Ref<Object> _Context;
    bool _DisableButtonInOpenedWindow = false;
    OpenedWindowLocation _Location = OpenedWindowLocation::Anywhere;
    Weak<AToggleableBehaviour> _DisabledButtonToggle;  ///< On while the button can be pressed.
    // What content calls once the window is open, and once it has closed. An authored call takes no argument, so the
    // window and what it returns are not handed on.
    AuthoredEvent _OpenCallbackEvents;
    AuthoredEvent _CloseCallbackEvents;

    Weak<Button> _button;
    Weak<WindowManager> _windowManager;  ///< Null when there is none: the button is then evaluated once.
};

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
