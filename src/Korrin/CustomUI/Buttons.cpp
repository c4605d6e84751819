/*
 * Turns pointer events and clicks into toggle changes and notifications. A button with a toggle
 * handles press and release through one shared routine, a rectangle sends its clicks first to its
 * content event and then to its signal, and an observer button writes the flipped flag to its
 * source. That last one does not set its toggle in the click handler: the toggle follows when the
 * source reports the new value.
 */
#include "Korrin/CustomUI/Buttons.h"

#include <stdexcept>
#include <utility>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace Buttons {

REFLECT(ButtonWithToggleBehaviour, Button) {
    FIELD(_ToggleableBehaviour);
    FIELD(_ActionOnPress);
    FIELD(_ActionOnRelease);
}

REFLECT(RectButton, Graphic) {
    FIELD(m_OnClick).Alias("OnClick");
}

REFLECT(ToggleObserverButton, Component) {
    FIELD(Button).Alias("_Button");
    FIELD(ToggleableBehaviour).Alias("_ToggleableBehaviour");
}

void ButtonWithToggleBehaviour::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    Apply(_ActionOnPress);
}

void ButtonWithToggleBehaviour::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    Apply(_ActionOnRelease);
}

void ButtonWithToggleBehaviour::Apply(ActionType action) {
    if (!_ToggleableBehaviour) return;
    switch (action) {
        // Returns past the notification below, so None neither changes the state nor raises
        // OnToggled.
        case ActionType::None: return;
        case ActionType::Toggle: _ToggleableBehaviour->SetState(!_ToggleableBehaviour->State()); break;
        case ActionType::True: _ToggleableBehaviour->SetState(true); break;
        case ActionType::False: _ToggleableBehaviour->SetState(false); break;
        default: throw std::out_of_range("action");
    }
    // Read back from the toggle, so listeners hear the state it reports rather than the one asked
    // for.
    OnToggled(_ToggleableBehaviour->State());
}

void RectButton::OnWake() {
    Graphic::OnWake();
    SetColor(Color::CLEAR);
}

void RectButton::Press() {
    if (IsActiveAndEnabled()) Click();
}

void RectButton::Click() {
    m_OnClick.Invoke();
    _clicked.Dispatch();
}

void RectButton::OnPointerClick(const PointerEvent& event) {
    if (event.Button == PointerButton::Primary) Press();
}

void RectButton::OnPointerUp(const PointerEvent& event) {
    // The exchange comes first, so a release of any button ends the press, while only the primary
    // one clicks.
    if (std::exchange(IsDown, false) && event.Button == PointerButton::Primary) Click();
}

void ToggleObserverButton::OnClick() {
    if (const std::optional<bool> value = TryGetObservedValue()) TrySetObservedValue(!*value);
}

void ToggleObserverButton::OnFirstFrame() {
    if (!Button) return Debug::LogErrorFormat("[{}] => ToggleObserverButton missing reference", Owner().Name());
    Button->ClickedSignal.AddListener(this, &ToggleObserverButton::OnClick);
}

void ToggleObserverButton::OnDestroy() {
    if (!Button) return;
    Button->ClickedSignal.RemoveListener(this, &ToggleObserverButton::OnClick);
    // Cleared after the listener is removed, so a second call returns early.
    Button = nullptr;
}

void ToggleObserverButton::OnValueChanged(bool newValue, bool) {
    if (ToggleableBehaviour) ToggleableBehaviour->SetState(newValue);
}

}  // namespace Buttons
}  // namespace CustomUI
}  // namespace Korrin
