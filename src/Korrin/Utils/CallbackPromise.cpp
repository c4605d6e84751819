/*
 * Queues callbacks while pending; once dispatched, later ones run immediately.
 */
#include "Korrin/Utils/CallbackPromise.h"

namespace Korrin {

void CallbackPromise::OnFulfilled(const Action<>& callback, int priority) {
    if (_state == CallbackPromiseState::Fulfilled) return callback();
    _callbacks.Add({priority, callback});
}

void CallbackPromise::DispatchCallbacks() {
    // Walks a copy, because a callback may change the list.
    for (const CallbackWithPriority& entry : std::vector(_callbacks.Items())) entry.Callback();
    _state = CallbackPromiseState::Fulfilled;
}

}  // namespace Korrin
