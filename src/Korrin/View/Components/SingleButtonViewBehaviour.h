#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A view that hears the clicks of one button for as long as it is shown.
class SingleButtonViewBehaviour : public AViewBehaviour {
    REFLECTED(SingleButtonViewBehaviour);

public:
    /// The authored one, else that of its own object; may be null.
    Engine::Button* GetButton() const;

    Weak<Engine::Button> Button;
    ListenerList<> ClickEvent;
    ListenerList<>& OnClickEvent() { return ClickEvent; }

protected:
    virtual void OnButtonClicked() {}
    void OnShow() override;
    void OnHide() override;

private:
    void DispatchClickEvent();
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
