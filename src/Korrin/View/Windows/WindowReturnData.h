#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class WindowDefinition;
inline namespace View {
inline namespace Window {

/// How a window ended.
struct WindowReturnData {
    /// A `Ref<T>` for a class of objects, an `optional<T>` for a boxed value; empty when the result is no T.
    template <class T>
    auto TryCastResult() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Cast<T>(Result);
        } else {
            const T* value = Unbox<T>(Result);
            return value ? std::optional<T>(*value) : std::nullopt;
        }
    }

    Ref<Korrin::WindowDefinition> WindowDefinition;
    int UniqueID = 0;
    Ref<Object> Result;  ///< Null when it was closed without one.
};

using WindowClosedCallback = Action<WindowReturnData>;

}  // namespace Window
}  // namespace View
}  // namespace Korrin
