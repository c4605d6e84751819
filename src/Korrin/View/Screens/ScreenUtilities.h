#pragma once

#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Core/Signals/WeakPromise.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Engine {
class Canvas;
}

namespace Engine {
class Button;
}

namespace Korrin {

class ScreenDefinition;
class ScreenManager;
class WindowManager;

/// Holds while a screen is the active one.
class ActiveScreenRequirement final : public ABoolRequirement {
    REFLECTED(ActiveScreenRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    /// Whether the screen is the active one, and, if so required, no window has focus.
    bool GetValue() const override;

private:
    void OnScreenManager(const Weak<ScreenManager>& screens);
    void OnWindowManager(const Weak<WindowManager>& windows);
    void OnScreenChanged(IScreenDefinition&) { DispatchStateChanged(); }
    void OnWindowEvent(WindowEventType, WindowDetail*) { DispatchStateChanged(); }

    Ref<ScreenDefinition> _ScreenDefinition;
    bool _RequireFocus = false;  ///< Also, no window may have focus.

    // Held while the services are awaited: their listeners are held weakly.
    Ref<WeakPromise<Weak<ScreenManager>>> _screensPending;
    Ref<WeakPromise<Weak<WindowManager>>> _windowsPending;
};

/// Changes to a screen when the button on its object is clicked.
class ChangeScreenButton final : public Component {
    REFLECTED(ChangeScreenButton);

public:
    Weak<Button> GetButton() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    Ref<ScreenDefinition> _Definition;
    std::string _Screen;  ///< The older way of naming the screen, by its id: not read.
    mutable Weak<Button> _button;
};

/// Marks the screen manager's object for the cheat menu.
class ScreenManagerCheats final : public Component {
    REFLECTED(ScreenManagerCheats);
};

/// A stand-alone pause for a scene without windows: the back key stops time and shows the canvas on its object.
class PauseManager final : public Component {
    REFLECTED(PauseManager);

public:
    void Pause();
    void Quit();

private:
    void OnFirstFrame() override;
    void OnFrameUpdate() override;

    Weak<Canvas> _canvas;  ///< The one on its object, taken when it starts.
};

}  // namespace Korrin
