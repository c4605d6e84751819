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

/// Holds a routine for that many frames. Throws for fewer than one.
inline Wait WaitForFrames(int frameCount, CancellationToken token = {}) {
    if (frameCount < 1) throw std::out_of_range("Cannot wait for less that 1 frame");
    return Frames(frameCount, std::move(token));
}

}  // namespace Korrin
