#include "Korrin/Utils/CallbackPromise.h"

#include <algorithm>

namespace Korrin {

void CallbackPromise::OnFulfilled(const Action<>& callback, int priority) {
    if (_state == CallbackPromiseState::Fulfilled) return callback();
    _callbacks.insert(std::ranges::upper_bound(_callbacks, priority, {}, &CallbackWithPriority::Priority),
                      {priority, callback});
}

void CallbackPromise::DispatchCallbacks() {
    for (const CallbackWithPriority& entry : std::vector(_callbacks)) entry.Callback();
    _state = CallbackPromiseState::Fulfilled;
}

}  // namespace Korrin
