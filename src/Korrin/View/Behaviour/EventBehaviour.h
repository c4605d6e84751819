#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A node of the event tree. A game event climbs from its sender towards the root until a node stops it.
class EventBehaviour : public Component {
    REFLECTED(EventBehaviour);

public:
    static constexpr std::string_view UNLINK_REQUEST_EVENT = "__UNLINK__";
    /// A game event with its one parameter, on its way up.
    using GameEventAction = ListenerList<std::string_view, Ref<Object>>;

    /// False when it is a child already. A node may have several parents.
    bool AddChildBehaviour(EventBehaviour& child);
    void RemoveChildBehaviour(EventBehaviour* child);
    /// Leaves every parent.
    void RemoveFromParent();
    const std::vector<Weak<EventBehaviour>>& ChildEventBehaviors() const { return _children; }

    template <class T>
    T* GetLastChildBehaviourOfType() const {
        for (size_t i = _children.size(); i-- > 0;) {
            if (T* child = Cast<T>(_children[i].Get())) return child;
        }
        return nullptr;
    }
    /// The same among the children of `node`; null without a node.
    template <class T>
    static T* GetLastChildBehaviourOfType(const EventBehaviour* node) {
        return node ? node->GetLastChildBehaviourOfType<T>() : nullptr;
    }

    void SendGameEvent(std::string_view eventID, const Ref<Object>& param = nullptr, bool skipSelfHandle = false);
    /// Straight to the parents, without this node's own handling.
    void SendGameEventSkipSelf_Internal(std::string_view eventID, const Ref<Object>& param);

    /// The way up: each parent listens here.
    GameEventAction OnGameEvent;

protected:
    virtual void SendGameEvent_Internal(std::string_view eventID, const Ref<Object>& param);
    /// Answer true to stop the event here.
    virtual bool HandleGameEvent(std::string_view eventID, const Ref<Object>& param) { return false; }

    void OnDestroy() override;

private:
    std::vector<Weak<EventBehaviour>> _children;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
