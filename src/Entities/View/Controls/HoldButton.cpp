/*
 * Counts how long a press lasts and dispatches OnLongClick once it is long enough. _heldFor has a
 * value only while a press is being counted.
 */
#include "Entities/View/Controls/HoldButton.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Entities {

REFLECT(HoldButton, Selectable) {
    FIELD(_RequiredHoldTime);
}

float HoldButton::PointerDownTimerNormalized() const {
    // The last frame may overshoot the required time, hence the cap at 1.
    return _RequiredHoldTime > 0 ? std::min(_heldFor.value_or(0) / _RequiredHoldTime, 1.0f) : 0;
}

void HoldButton::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) _heldFor = 0;
}

void HoldButton::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    Release();
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void HoldButton::OnFrameUpdate() {
    if (!_heldFor) return;
    if (!IsInteractable()) return Release();
    *_heldFor += Time::UnscaledDeltaTime();
    PointerDownTimerChanged();
    if (*_heldFor < _RequiredHoldTime) return;
    // Ending the hold first gives one click per press, and listeners already find the timer at 0.
    Release();
    OnLongClick.Dispatch();
}

void HoldButton::Release() {
    if (std::exchange(_heldFor, std::nullopt)) PointerDownTimerChanged();
}

}  // namespace Entities
