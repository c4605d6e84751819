/*
 * Builds the event tree and carries events up it. Each link has two halves, an entry in the
 * parent's child list and a listener on the child's OnGameEvent, which are made and removed
 * together. An event goes to a node's handler first and climbs on only if that answers false.
 */
#include "Korrin/View/Behaviour/EventBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(EventBehaviour, Component) {}

bool EventBehaviour::AddChildBehaviour(EventBehaviour& child) {
    // AddUnique doubles as the duplicate test, before the list is touched.
    if (!child.OnGameEvent.AddUnique({this, &EventBehaviour::SendGameEvent_Internal})) return false;
    std::erase(_children, nullptr);
    if (_children.capacity() == 0) _children.reserve(3);  // most nodes have one to three
    _children.push_back(&child);
    return true;
}

void EventBehaviour::RemoveChildBehaviour(EventBehaviour* child) {
    if (child && std::erase(_children, child) > 0)
        child->OnGameEvent.Remove({this, &EventBehaviour::SendGameEvent_Internal});
}

void EventBehaviour::RemoveFromParent() {
    OnGameEvent(UNLINK_REQUEST_EVENT, this);
}

void EventBehaviour::SendGameEvent(std::string_view eventID, const Ref<Object>& param, bool skipSelfHandle) {
    skipSelfHandle ? SendGameEventSkipSelf_Internal(eventID, param) : SendGameEvent_Internal(eventID, param);
}

void EventBehaviour::SendGameEventSkipSelf_Internal(std::string_view eventID, const Ref<Object>& param) {
    OnGameEvent(eventID, param);
}

void EventBehaviour::SendGameEvent_Internal(std::string_view eventID, const Ref<Object>& param) {
    // Taken before HandleGameEvent and not passed on, so only direct parents drop the sender.
    if (eventID == UNLINK_REQUEST_EVENT) return RemoveChildBehaviour(Cast<EventBehaviour>(param.Get()));
    if (!HandleGameEvent(eventID, param)) OnGameEvent(eventID, param);
}

void EventBehaviour::OnDestroy() {
    RemoveFromParent();
    // Loops over a copy, because RemoveChildBehaviour erases from _children.
    for (const Weak<EventBehaviour>& child : std::vector(_children)) RemoveChildBehaviour(child.Get());
    OnGameEvent.Clear();
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
