#pragma once

#include <mutex>
#include <type_traits>

#include "Engine/Signals/Delegate.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Core::inline Delegates {

/// Every Delegate holds its receiver weakly; a weak delegate is one that is known to be a method of its receiver.

/// What every weak delegate shares: the admission of a handler, and self-contained weak callables.
class AWeakDelegate {
public:
    virtual ~AWeakDelegate() = default;

    /// Throws for a lambda, whose captures could keep things alive and which cannot be named again, and for no handler.
    static void Admit(const AnyDelegate& handler);

    /// A callable that calls `method` while its receiver lives, and `ifDisposed` once it has gone.
    template <class R, class... Args>
    static std::function<R(Args...)> Wrap(Delegate<R(Args...)> method, std::function<void()> ifDisposed) {
        Admit(method);
        if (!ifDisposed) throw Exception("A weak callable needs something to call once its target has gone");
        if (!method.HasReceiver()) throw Exception("A weak delegate needs a target object");
        return [method, ifDisposed](Args... args) {
            if (!method) ifDisposed();
            return method(args...);
        };
    }

protected:
    AWeakDelegate() = default;
    AWeakDelegate(const AWeakDelegate&) = default;
    AWeakDelegate& operator=(const AWeakDelegate&) = default;
};

/// One listener: its target, held weakly, and the method to call on it. A free function has no target to be alive.
template <class TDelegate>
class WeakDelegate final : public AWeakDelegate {
    static_assert(std::is_base_of_v<AnyDelegate, TDelegate>, "TDelegate is not of type Delegate");

public:
    explicit WeakDelegate(const TDelegate& handler) : _method(handler) { Admit(handler); }

    bool IsAlive() const { return _method.HasReceiver() && static_cast<bool>(_method); }
    /// The method bound to its target; throws once the target has gone.
    const TDelegate& Invoke() const {
        if (!IsAlive()) throw MissingObjectException("Weak Target");
        return _method;
    }
    /// The same method of the very same target, which is still alive.
    bool IsSameAs(const TDelegate& other) const { return IsAlive() && other.IsSet() && _method == other; }
    /// A callable of another type is never the same.
    template <class Other>
        requires(!std::is_same_v<std::remove_cvref_t<Other>, TDelegate>)
    bool IsSameAs(const Other&) const {
        return false;
    }

    /// AWeakDelegate::Wrap for this listener type.
    static auto Wrap(const TDelegate& handler, std::function<void()> ifDisposed) {
        return AWeakDelegate::Wrap(handler, std::move(ifDisposed));
    }

private:
    TDelegate _method;
};

}  // namespace Korrin::inline Core::inline Delegates

namespace Korrin::inline Core {

template <class TDelegate = void>
class ABaseWeakEvent;

/// Lets one container hold weak events of any listener type.
template <>
class ABaseWeakEvent<void> {
public:
    virtual ~ABaseWeakEvent() = default;
};

/// A list of listeners of one type whose targets it does not keep alive. The list has a lock of its own, held for the
/// list work alone: listeners are always called outside it.
template <class TDelegate>
class ABaseWeakEvent : public ABaseWeakEvent<> {
public:
    /// Adds the handler even when it is there already.
    void Register(const TDelegate& eventHandler) {
        WeakDelegate<TDelegate> entry(eventHandler);
        const std::lock_guard lock(_lock);
        RemoveDeadDelegates();
        _handlers.push_back(std::move(entry));
    }
    /// False, adding nothing, when the same method of the same target is there.
    bool RegisterUnique(const TDelegate& eventHandler) {
        WeakDelegate<TDelegate> entry(eventHandler);
        const std::lock_guard lock(_lock);
        RemoveDeadDelegates();
        if (std::ranges::any_of(_handlers, [&](const auto& handler) { return handler.IsSameAs(eventHandler); })) {
            return false;
        }
        _handlers.push_back(std::move(entry));
        return true;
    }
    /// Takes out every registration of the handler.
    void Unregister(const TDelegate& eventHandler) {
        const std::lock_guard lock(_lock);
        std::erase_if(_handlers, [&](const auto& handler) { return handler.IsSameAs(eventHandler); });
    }
    void UnregisterAll() {
        const std::lock_guard lock(_lock);
        _handlers.clear();
    }

    /// Counts those whose targets have gone since the last clean-up, too.
    int ListenerCount() const {
        const std::lock_guard lock(_lock);
        return static_cast<int>(_handlers.size());
    }
    int LiveListenerCount() {
        const std::lock_guard lock(_lock);
        RemoveDeadDelegates();
        return ListenerCount();
    }

    /// The live listeners, newest first; the dead ones leave the list on the way.
    std::vector<WeakDelegate<TDelegate>> CopyDelegates() {
        const std::lock_guard lock(_lock);
        std::vector<WeakDelegate<TDelegate>> copy;
        for (size_t i = _handlers.size(); i-- > 0;) {
            if (_handlers[i].IsAlive()) {
                copy.push_back(_handlers[i]);
            } else {
                _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return copy;
    }

    /// Takes no lock: only for callers that hold it.
    void RemoveDeadDelegates() {
        std::erase_if(_handlers, [](const auto& handler) { return !handler.IsAlive(); });
    }

protected:
    ABaseWeakEvent() = default;

private:
    std::vector<WeakDelegate<TDelegate>> _handlers;
    /// Re-entrant, so that the list work of one operation may use another.
    mutable std::recursive_mutex _lock;
};

/// Calls methods of objects that it does not keep alive, the newest registration first.
template <class... Args>
class WeakEvent final : public ABaseWeakEvent<Action<Args...>> {
public:
    using Callback = Action<Args...>;

    /// Listeners that register or unregister meanwhile count from the next dispatch on. A failure ends the dispatch.
    void Dispatch(Engine::Detail::Passed<Args>... args) {
        for (const WeakDelegate<Callback>& handler : this->CopyDelegates()) {
            // An object dies when it is destroyed, not when it is collected, so a listener may well destroy one that
            // would be called after it: that one is passed over.
            if (handler.IsAlive()) handler.Invoke()(args...);
        }
    }
};

}  // namespace Korrin::inline Core
