/*
 * Listens to one button between OnShow and OnHide and passes each click on, first to the subclass
 * and then to outside listeners. OnShow and OnHide both look the button up through GetButton, and
 * do nothing if there is none.
 */
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(SingleButtonViewBehaviour, AViewBehaviour) {
    FIELD(Button).Alias("_Button");
}

Engine::Button* SingleButtonViewBehaviour::GetButton() const {
    return Button ? Button.Get() : GetComponent<Engine::Button>();
}

void SingleButtonViewBehaviour::OnShow() {
    if (Engine::Button* button = GetButton()) {
        button->ClickedSignal.AddListener(this, &SingleButtonViewBehaviour::DispatchClickEvent);
    }
}

void SingleButtonViewBehaviour::OnHide() {
    if (Engine::Button* button = GetButton()) {
        button->ClickedSignal.RemoveListener(this, &SingleButtonViewBehaviour::DispatchClickEvent);
    }
}

void SingleButtonViewBehaviour::DispatchClickEvent() {
    // The subclass hook runs first, so listeners of ClickEvent see whatever state it has left.
    OnButtonClicked();
    ClickEvent();
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
