#pragma once

#include <exception>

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
};

}  // namespace Korrin
