#pragma once

#include <tuple>
#include <type_traits>

#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Turns callbacks and signals into tasks.
namespace TaskUtils {

/// Nothing for no values, the value for one, and a tuple for more.
template <class... Values>
struct Packed : std::type_identity<std::tuple<Values...>> {};
template <class Value>
struct Packed<Value> : std::type_identity<Value> {};
template <>
struct Packed<> : std::type_identity<void> {};
template <class... Values>
using ResultOf = typename Packed<std::remove_cvref_t<Values>...>::type;

/// Calls `start` at once with a completion function. The task ends with the arguments of that function's first call.
template <class... Values, class Start>
Task<ResultOf<Values...>> WaitForCallback(Start start) {
    const CompletionSource<ResultOf<Values...>> source;
    start([source](const Values&... values) {
        if constexpr (sizeof...(Values) == 0) {
            source.TrySetResult();
        } else {
            source.TrySetResult(ResultOf<Values...>(values...));
        }
    });
    return source.GetTask();
}

/// Ends inside the signal's next dispatch, with its arguments. If the signal goes first, the task is cancelled.
template <class... Args>
Task<ResultOf<Args...>> Await(Signal<Args...>& signal) {
    return WaitForCallback<std::remove_cvref_t<Args>...>([&signal](auto complete) {
        // The listener has no object to live with, so it owns one.
        const Ref<Object> receiver = New<Object>();
        signal.AddOnce(receiver, [receiver, complete](const std::remove_cvref_t<Args>&... args) { complete(args...); });
    });
}

}  // namespace TaskUtils

/// Holds a routine for a number of frames. Make it with New and hand its AsWait() to the routine:
///
///     co_await New<WaitForFrames>(3)->AsWait();
class WaitForFrames final : public Object {
public:
    /// Throws for fewer than one frame.
    explicit WaitForFrames(int frameCount) : _remainingFrames(frameCount) {
        if (frameCount < 1) throw std::out_of_range("frameCount: Cannot wait for less that 1 frame");
    }

    /// What the routine asks, at once and then once a frame: a wait for N frames ends at the question after the Nth.
    bool KeepWaiting() {
        if (_remainingFrames == 0) return false;
        --_remainingFrames;
        return true;
    }
    /// The routine's wait, which keeps this object until it ends.
    Wait AsWait(CancellationToken token = {}) {
        return Until([self = Ref<WaitForFrames>(this)] { return !self->KeepWaiting(); }, std::move(token));
    }

private:
    int _remainingFrames;
};

}  // namespace Korrin
