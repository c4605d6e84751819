/*
 * Holds an on/off state that clicks flip, and shows a mark for each side. SetIsOn signals a real
 * change; SetIsOnWithoutNotify only stores and shows.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Toggle, Selectable) {
    FIELD(_IsOn);
    FIELD(_OnMark);
    FIELD(_OffMark);
}

void Toggle::SetIsOn(bool on) {
    if (on == _IsOn) return;
    SetIsOnWithoutNotify(on);
    ValueChangedSignal.Dispatch(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _IsOn = on;
    if (_OnMark) _OnMark->SetActive(on);
    if (_OffMark) _OffMark->SetActive(!on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Makes the marks agree with the authored state, without a signal.
    SetIsOnWithoutNotify(_IsOn);
}

}  // namespace Engine
