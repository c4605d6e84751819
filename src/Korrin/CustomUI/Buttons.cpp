#include "Korrin/CustomUI/Buttons.h"

#include <utility>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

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
    if (!_ToggleableBehaviour || action == ActionType::None) return;
    _ToggleableBehaviour->SetState(action == ActionType::Toggle ? !_ToggleableBehaviour->State()
                                                                : action == ActionType::True);
    OnToggled(_ToggleableBehaviour->State());
}

void RectButton::Press() {
    if (!IsActiveAndEnabled()) return;
    m_OnClick.Invoke();
    _clicked.Dispatch();
}

void RectButton::OnPointerClick(const PointerEvent& event) {
    if (event.Button == PointerButton::Primary) Press();
}

void RectButton::OnPointerUp(const PointerEvent& event) {
    if (std::exchange(IsDown, false)) OnPointerClick(event);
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
    Button = nullptr;
}

void ToggleObserverButton::OnValueChanged(bool newValue, bool) {
    if (ToggleableBehaviour) ToggleableBehaviour->SetState(newValue);
}

}  // namespace Korrin
