#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"

namespace Engine {

/// One call that content wires into an authored event: an object, and the name of a method that its class describes
/// with METHOD and that takes no arguments.
struct AuthoredCall {
    REFLECTED_STRUCT(AuthoredCall);

    Weak<Object> Target;
    std::string Method;
};

/// An event whose listeners are set in content, not in code:
///
///     components: [!Spinner {OnSpinIncrement: [{Target: !Counter "#Count", Method: Increase}]}]
///
/// A call whose target has gone is passed over; one whose target has no such method is logged and passed over.
struct AuthoredEvent {
    REFLECTED_STRUCT(AuthoredEvent);

    /// Makes the calls in order. A call's failure reaches the caller, and the calls after it are not made.
    void Invoke() const;
    bool operator==(const AuthoredEvent&) const = default;

    std::vector<AuthoredCall> Calls;
};

}  // namespace Engine
