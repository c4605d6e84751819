#pragma once

#include "Engine/Signals/ListenerList.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Every Delegate holds its receiver weakly; a weak delegate is one that is known to be a method of its receiver.
inline namespace Delegates {
namespace WeakDelegate {

/// Throws for a lambda, whose captures could keep things alive and which cannot be named again, and for no handler.
void Admit(const AnyDelegate& handler);

/// A callable that calls `method` while its receiver lives, and `ifDisposed` once it has gone.
template <class R, class... Args>
std::function<R(Args...)> Wrap(Delegate<R(Args...)> method, std::function<void()> ifDisposed) {
    Admit(method);
    if (!method.HasReceiver()) throw Exception("A weak delegate needs a target object");
    return [method, ifDisposed](Args... args) {
        if (!method) ifDisposed();
        return method(args...);
    };
}

}  // namespace WeakDelegate
}  // namespace Delegates

/// Calls methods of objects that it does not keep alive, the newest registration first.
template <class... Args>
class WeakEvent {
public:
    using Callback = Action<Args...>;

    void Register(const Callback& handler) {
        if (Accepts(handler)) _handlers.Add(handler);
    }
    bool RegisterUnique(const Callback& handler) { return Accepts(handler) && _handlers.AddUnique(handler); }
    /// Takes out every registration of the handler.
    void Unregister(const Callback& handler) {
        while (_handlers.Remove(handler)) continue;
    }
    void UnregisterAll() { _handlers.Clear(); }

    /// Counts those whose targets have gone since the last clean-up, too.
    int ListenerCount() const { return static_cast<int>(_handlers.Entries().size()); }
    int LiveListenerCount() {
        RemoveDeadDelegates();
        return ListenerCount();
    }

    void Dispatch(Engine::Detail::Passed<Args>... args) {
        RemoveDeadDelegates();
        _handlers.CallNewestFirst(args...);
    }

private:
    /// A free function has no target to be alive, so it is never kept.
    bool Accepts(const Callback& handler) {
        WeakDelegate::Admit(handler);
        RemoveDeadDelegates();
        return handler.HasReceiver();
    }
    /// Drops the registrations whose targets have gone.
    void RemoveDeadDelegates() { _handlers.RemoveDead(); }

    ListenerList<Args...> _handlers;
};

}  // namespace Korrin
