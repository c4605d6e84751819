#pragma once

#include <exception>
#include <type_traits>
#include <typeinfo>

#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline Signals {

/// The base of the safe signal without arguments, whose listener failures are also told to OnExceptionEvent. Its base
/// listeners are the signal's own (every signal has them).
class BaseSafeSignal {
public:
    /// Hears every listener failure of the safe signals that have no arguments; one list for the whole program.
    static ListenerList<std::exception_ptr>& OnExceptionEvent();
    /// Logs the failure and raises OnExceptionEvent.
    static void LogException(const std::exception_ptr& exception);
    /// Calls each listener by itself, and reports its failure instead of passing it on.
    static void InvokeSafe(AnyListenerList listeners, bool raiseEvent,
                           const std::function<void(const AnyDelegate&)>& invoke);
};

}  // namespace Korrin::inline Utils::inline Signals

namespace Korrin::Detail {
/// What a safe signal with arguments stands on besides its signal: nothing, so that it has no OnExceptionEvent.
class NoSafeSignalBase {};
}  // namespace Korrin::Detail

namespace Korrin::inline Utils::inline Signals {

/// A signal on which a failing listener is logged, and stops neither the others nor the dispatcher. Base listeners are
/// not shielded.
template <class... Args>
class SafeSignal : public Signal<Args...>,
                   public std::conditional_t<sizeof...(Args) == 0, BaseSafeSignal, Detail::NoSafeSignalBase> {
public:
    using Callback = Action<Args...>;

    /// Once-listeners that the persistent ones add take part in the same dispatch.
    void Dispatch(Engine::Detail::Passed<Args>... args) final {
        if (!this->Listener.IsEmpty()) InvokeSafe(this->Listener, args...);
        if (!this->OnceListener.IsEmpty()) InvokeSafe(this->OnceListener, args...);
        this->OnceListener.Clear();
        this->DispatchBase(args...);
    }

    /// The list with the callback at its end, or the list as it was when an equal callback is in it already.
    static ListenerList<Args...> AddUnique(ListenerList<Args...> listeners, const Callback& callback) {
        listeners.AddUnique(callback);
        return listeners;
    }
    /// Calls each listener that the list holds now by itself, and logs a failure instead of passing it on.
    static void InvokeSafe(const ListenerList<Args...>& listeners, Engine::Detail::Passed<Args>... args) {
        const auto invoke = [&](const AnyDelegate& listener) { Callback::Invoke(listener, args...); };
        BaseSafeSignal::InvokeSafe(listeners, sizeof...(Args) == 0, std::cref(invoke));
    }

    /// The persistent listeners. A signal without any first takes the do-nothing listener of its type, so that what
    /// this gives is never empty.
    ListenerList<Args...>& GetListener() {
        if (this->Listener.IsEmpty()) this->Listener.Add(DoNothing());
        return this->Listener;
    }
    /// Makes the callback the only persistent listener. One of another signature is a programming error, which throws
    /// std::bad_cast and changes nothing.
    template <class Signature>
    void SetListener(const Delegate<Signature>& callback) {
        if constexpr (!std::is_same_v<Delegate<Signature>, Action<Args...>>) {
            throw std::bad_cast();
        } else {
            this->Listener.Clear();
            this->Listener.Add(callback);
        }
    }

    /// The one listener of this signal type that does nothing, shared by all its signals.
    static Action<Args...> DoNothing() { return Action<Args...>(&Nothing); }

private:
    static void Nothing(Engine::Detail::Passed<Args>...) {}
};

}  // namespace Korrin::inline Utils::inline Signals
