#include "Korrin/View/Components/SingleButtonViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

namespace Korrin {

REFLECT(SingleButtonViewBehaviour, AViewBehaviour) {
    FIELD(_Button);
}

Button* SingleButtonViewBehaviour::GetButton() const {
    return _Button ? _Button.Get() : GetComponent<Button>();
}

void SingleButtonViewBehaviour::OnShow() {
    if (Button* button = GetButton()) {
        button->ClickedSignal.AddListener(this, &SingleButtonViewBehaviour::DispatchClickEvent);
    }
}

void SingleButtonViewBehaviour::OnHide() {
    if (Button* button = GetButton()) {
        button->ClickedSignal.RemoveListener(this, &SingleButtonViewBehaviour::DispatchClickEvent);
    }
}

void SingleButtonViewBehaviour::DispatchClickEvent() {
    OnButtonClicked();
    ClickEvent();
}

}  // namespace Korrin
