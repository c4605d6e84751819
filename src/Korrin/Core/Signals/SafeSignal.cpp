/*
 * Calls listeners one at a time, each in its own try, so that a failure is logged and the loop
 * goes on. With raiseEvent set, the failure also goes to the listeners of onExceptionEvent.
 */
#include "Korrin/Core/Signals/SafeSignal.h"

#include "Engine/Core/EngineLocal.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Utils::inline Signals {

namespace {

EngineLocal<ListenerList<std::exception_ptr>> onExceptionEvent;

}  // namespace

ListenerList<std::exception_ptr>& BaseSafeSignal::OnExceptionEvent() {
    return *onExceptionEvent;
}

// Logs first, so the message is out before any listener of the failure runs.
void BaseSafeSignal::LogException(const std::exception_ptr& exception) {
    Debug::LogError(DescribeException(exception));
    OnExceptionEvent()(exception);
}

void BaseSafeSignal::InvokeSafe(AnyListenerList listeners, bool raiseEvent,
                                const std::function<void(const AnyDelegate&)>& invoke) {
    for (const AnyDelegate& listener : listeners.Entries()) {
        try {
            if (listener) invoke(listener);
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            raiseEvent ? LogException(failure) : Debug::LogError(DescribeException(failure));
        }
    }
}

}  // namespace Korrin::inline Utils::inline Signals
