/*
 * Turns a pointer click into a clicked signal, or a refused one while the button is not
 * interactable.
 */
#include "Engine/UI/Button.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Button, Selectable) {}

void Button::Press() {
    if (IsInteractable()) ClickedSignal.Dispatch();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return RefusedSignal.Dispatch();
    Press();
}

}  // namespace Engine
