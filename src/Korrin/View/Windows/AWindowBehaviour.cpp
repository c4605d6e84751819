/*
 * Lets views in a window close it and follow its state. Closing is a request sent as a game event,
 * so a view needs no reference to the window. Attached behaviours subscribe to the window
 * controller on their own object when they wake, turn each state into its hook, and unsubscribe
 * when destroyed.
 */
#include "Korrin/View/Windows/AWindowBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {
// Inline, so the names inside can be used as if they stood directly in Korrin.
inline namespace View {
inline namespace Window {
inline namespace Events {

void CloseWindowEvent::Send(EventBehaviour& sender, bool immediately, Ref<Object> result) {
    sender.SendGameEvent(EventName, New<CloseWindowEvent>(immediately, std::move(result)));
}

}  // namespace Events

inline namespace Behaviour {

REFLECT(AWindowBehaviour, AViewBehaviour) {}
REFLECT(AWindowAttachedBehaviour, AViewBehaviour) {}

void AWindowBehaviour::CloseWindow(bool immediately, Ref<Object> result) {
    CloseWindowEvent::Send(*this, immediately, std::move(result));
}

void AWindowAttachedBehaviour::CloseWindow(bool immediately, Ref<Object> result) {
    CloseWindowEvent::Send(*this, immediately, std::move(result));
}

BaseWindowController* AWindowAttachedBehaviour::GetWindowController() const {
    return GetComponent<BaseWindowController>();
}

void AWindowAttachedBehaviour::OnWake() {
    AViewBehaviour::OnWake();
    // Without a controller on the object nothing is subscribed, and state changes don't reach the
    // hooks.
    if (BaseWindowController* window = GetWindowController())
        window->WindowStateChanged.Add({this, &AWindowAttachedBehaviour::OnWindowStateChanged});
}

void AWindowAttachedBehaviour::OnDestroy() {
    // Names the same object and method as the subscription in OnWake; the two must stay alike for
    // the removal to find it.
    if (BaseWindowController* window = GetWindowController())
        window->WindowStateChanged.Remove({this, &AWindowAttachedBehaviour::OnWindowStateChanged});
    AViewBehaviour::OnDestroy();
}

void AWindowAttachedBehaviour::OnWindowStateChanged(WindowState state) {
    switch (state) {
        // Has no hook and is ignored on purpose, unlike a value outside the enum, which falls
        // through to the throw.
        case WindowState::Undefined: return;
        case WindowState::Closed: return OnWindowClosed();
        case WindowState::Opening: return OnWindowOpening();
        case WindowState::Opened: return OnWindowOpened();
        case WindowState::Closing: return OnWindowClosing();
        case WindowState::Pooled: return OnWindowPooled();
    }
    throw std::out_of_range("state");
}

}  // namespace Behaviour
}  // namespace Window
}  // namespace View
}  // namespace Korrin
