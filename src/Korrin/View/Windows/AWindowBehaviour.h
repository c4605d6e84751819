#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Events {

/// The parameter of the game event that closes the first window above its sender.
class CloseWindowEvent final : public Object {
public:
    static constexpr std::string_view EventName = "__WndClose__";

    explicit CloseWindowEvent(bool immediately, Ref<Object> result = nullptr)
        : Immediately(immediately), Result(std::move(result)) {}

    /// Sends it up the event tree from `sender`, to the first window controller above.
    static void Send(EventBehaviour& sender, bool immediately, Ref<Object> result);

    bool Immediately;
    Ref<Object> Result;
};

}  // namespace Events

inline namespace Behaviour {

/// A view inside a window, which it can close.
class AWindowBehaviour : public AViewBehaviour {
    REFLECTED(AWindowBehaviour);

public:
    void CloseWindow(bool immediately = false, Ref<Object> result = nullptr);
};

/// A view on a window's root that follows the window's state. The hook of the current state runs again whenever the
/// window's focus or occlusion changes.
class AWindowAttachedBehaviour : public AViewBehaviour {
    REFLECTED(AWindowAttachedBehaviour);

public:
    void CloseWindow(bool immediately = false, Ref<Object> result = nullptr);
    /// Null when its object has none.
    BaseWindowController* GetWindowController() const;

protected:
    virtual void OnWindowStateChanged(WindowState state);
    virtual void OnWindowOpened() {}
    virtual void OnWindowOpening() {}
    virtual void OnWindowClosed() {}
    virtual void OnWindowClosing() {}
    virtual void OnWindowPooled() {}

    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace Behaviour
}  // namespace Window
}  // namespace View
}  // namespace Korrin
