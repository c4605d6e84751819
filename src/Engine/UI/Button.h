#pragma once

#include "Engine/Signals/Signal.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

/// A control that reports clicks. It needs a graphic that is a raycast target, on its object or below it.
class Button : public Selectable, public IPointerClickHandler {
    REFLECTED(Button);

public:
    Signal<> ClickedSignal;
    /// A click while the button is not interactable, for a view that says why.
    Signal<> RefusedSignal;

    /// Acts as a click does: nothing unless the button is interactable.
    void Press();
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Engine
