#pragma once

#include <functional>

#include "Korrin/DataStructures/PriorityList.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Lower values run first.
enum class CallbackPriority {
    MaxPriority = -1000,
    HighPriority = -500,
    StandardPriority = 0,
    LowPriority = 500,
    VeryLowPriority = 1000
};

enum class CallbackPromiseState { Pending, Fulfilled };

/// A callback and when it runs: lower priorities first, and equal priorities by their hashes.
struct CallbackWithPriority {
    int CompareTo(const CallbackWithPriority& other) const {
        if (Priority != other.Priority) return Priority > other.Priority ? 1 : -1;
        const size_t hash = GetHashCode(), otherHash = other.GetHashCode();
        return (hash > otherHash) - (hash < otherHash);
    }
    /// The hash of the entry's value, which is that of its priority: entries of one priority stay equal, and the
    /// sorted list's tie rule places them.
    size_t GetHashCode() const { return std::hash<int>()(Priority); }

    int Priority = 0;
    Action<> Callback;
};

/// Callbacks that wait for one moment, and then run by priority; those of one priority in the order that the sorted
/// list gives them.
class CallbackPromise {
public:
    CallbackPromiseState State() const { return _state; }

    /// Once fulfilled, the callback runs at once and is not kept.
    void OnFulfilled(const Action<>& callback, int priority);
    void OnFulfilled(const Action<>& callback, CallbackPriority priority = CallbackPriority::StandardPriority) {
        OnFulfilled(callback, static_cast<int>(priority));
    }
    /// The callbacks stay, and a second dispatch runs them again. One that throws leaves the state as it was.
    void DispatchCallbacks();
    void Clear() { *this = {}; }

private:
    CallbackPromiseState _state = CallbackPromiseState::Pending;
    PriorityList<CallbackWithPriority> _callbacks;
};

}  // namespace Korrin
