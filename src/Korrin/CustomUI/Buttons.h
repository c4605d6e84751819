#pragma once

#include "Engine/Signals/AuthoredEvent.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Korrin/DataStructures/Observer.h"

namespace Korrin {

class AToggleableBehaviour;

inline namespace CustomUI {
inline namespace Buttons {

/// A button that sets a toggle as it is pressed and released; by default the toggle is on while it is held.
class ButtonWithToggleBehaviour final : public Button {
    REFLECTED(ButtonWithToggleBehaviour);

public:
    enum class ActionType { None, Toggle, True, False };

    const Weak<AToggleableBehaviour>& ToggleableBehaviour() const { return _ToggleableBehaviour; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    ListenerList<bool> OnToggled;

private:
    void Apply(ActionType action);

    Weak<AToggleableBehaviour> _ToggleableBehaviour;
    ActionType _ActionOnPress = ActionType::True;
    ActionType _ActionOnRelease = ActionType::False;
};

/// An invisible rectangle that reports clicks.
class RectButton final : public Graphic, public IPointerClickHandler {
    REFLECTED(RectButton);

public:
    void Press();
    void OnPointerClick(const PointerEvent& event) override;

    // For an owner that passes pointers on; the event system does not call these.
    void OnPointerDown(const PointerEvent& event) { IsDown = true; }
    void OnPointerUp(const PointerEvent& event);
    void OnPointerExit(const PointerEvent& event) { IsDown = false; }

    /// What a click calls in content; code listens to ClickedSignal, raised after it.
    using ButtonClickedEvent = AuthoredEvent;
    const ButtonClickedEvent& OnClick() const { return m_OnClick; }
    Signal<>& ClickedSignal() { return _clicked; }

    bool IsDown = false;

private:
    /// It draws nothing, and only catches the pointer over its rectangle.
    void OnWake() override;
    void OnFirstFrame() override { IsDown = false; }
    void Click();

    ButtonClickedEvent m_OnClick;
    Signal<> _clicked;
};

/// Shows an observed flag on a toggle, and flips it when its button is clicked.
class ToggleObserverButton final : public ObserverBehaviour<bool> {
    REFLECTED(ToggleObserverButton);

public:
    void OnClick();
    void OnValueChanged(bool newValue, bool oldValue) override;

    Weak<Engine::Button> Button;
    Weak<AToggleableBehaviour> ToggleableBehaviour;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace Buttons
}  // namespace CustomUI
}  // namespace Korrin
