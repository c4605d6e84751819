#pragma once

#include <exception>
#include <utility>

#include "Engine/Tasks/Task.h"

namespace Engine {

/// A task that is finished by hand. Its waiters resume inside the call that finishes it, and only the first such call
/// counts. Copies share the task; when the last copy goes unfinished, the task is cancelled, so nobody waits for ever.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_owner->State); }
    TaskStatus Status() const { return _owner->State->Status(); }
    bool IsDone() const { return Status() != TaskStatus::Pending; }

    template <class... Value>
    bool TrySetResult(Value&&... value) const {
        static_assert(sizeof...(Value) == (std::is_void_v<T> ? 0 : 1));
        if (IsDone()) return false;
        const State state = _owner->State;  // A waiter may drop this source.
        state->Value.emplace(std::forward<Value>(value)...);
        state->Finish();
        return true;
    }

    bool TrySetException(std::exception_ptr exception) const {
        if (IsDone()) return false;
        const State state = _owner->State;
        state->SetException(std::move(exception));
        state->Finish();
        return true;
    }

    bool TrySetCanceled() const {
        if (IsDone()) return false;
        State(_owner->State)->FinishCanceled();
        return true;
    }

private:
    using State = typename Task<T>::State;

    struct Owner {
        CompletionSource::State State = CompletionSource::State::Make();
        ~Owner() { State->Abandon(); }
    };

    Detail::Shared<Owner> _owner = Detail::Shared<Owner>::Make();
};

}  // namespace Engine
