#pragma once

#include <exception>
#include <typeinfo>

#include "Korrin/Prelude.h"

namespace Korrin {

/// What all safe signals share.
namespace BaseSafeSignal {

/// Hears every listener failure of the safe signals that have no arguments.
ListenerList<std::exception_ptr>& OnExceptionEvent();
/// Logs the failure and raises OnExceptionEvent.
void LogException(const std::exception_ptr& exception);
/// Calls each listener by itself, and reports its failure instead of passing it on.
void InvokeSafe(AnyListenerList listeners, bool raiseEvent, const std::function<void(const AnyDelegate&)>& invoke);

}  // namespace BaseSafeSignal

/// A signal on which a failing listener is logged, and stops neither the others nor the dispatcher. Base listeners are
/// not shielded.
template <class... Args>
class SafeSignal : public Signal<Args...> {
public:
    void Dispatch(Engine::Detail::Passed<Args>... args) override {
        const auto invoke = [&](const AnyDelegate& listener) { Action<Args...>::Invoke(listener, args...); };
        BaseSafeSignal::InvokeSafe(this->Listener, sizeof...(Args) == 0, std::cref(invoke));
        BaseSafeSignal::InvokeSafe(this->OnceListener, sizeof...(Args) == 0, std::cref(invoke));
        this->OnceListener.Clear();
        this->DispatchBase(args...);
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

}  // namespace Korrin
