#pragma once

#include <span>
#include <type_traits>
#include <typeinfo>

#include "Korrin/Prelude.h"

/// Picks values out of a list of arguments of unknown types. The result points at an object, or into the Box of a
/// plain value, and is null when there is none.
namespace Korrin::inline Core::inline ExtensionMethods::ParamsExtensions {

/// The first that is a T, or derives from it.
template <class T>
T* TryGetParam(std::span<const Ref<Object>> parameters) {
    for (const Ref<Object>& parameter : parameters) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (T* found = Cast<T>(parameter.Get())) return found;
        } else {
            if (T* found = Unbox<T>(parameter)) return found;
        }
    }
    return nullptr;
}

template <class T>
T* TryGetExactParam(std::span<const Ref<Object>> parameters) {
    for (const Ref<Object>& parameter : parameters) {
        T* found = TryGetParam<T>({&parameter, 1});
        if (found && typeid(*found) == typeid(T)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T> Combine(std::vector<T> first, const std::vector<T>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::ParamsExtensions
