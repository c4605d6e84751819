#pragma once

#include <utility>

#include "Engine/Core/Ref.h"

namespace Engine {

/// Carries a plain value where a context or result of unknown type, a Ref<Object>, is expected.
template <class T>
class Box final : public Object {
public:
    explicit Box(T value) : Value(std::move(value)) {}

    T Value;
};

template <class T>
Ref<Box<T>> Boxed(T value) {
    return New<Box<T>>(std::move(value));
}

inline Ref<Box<std::string>> Boxed(const char* text) {
    return Boxed(std::string(text));
}

/// The value in the box, or null when the object is not a Box<T>.
template <class T>
T* Unbox(const Ref<Object>& object) {
    auto* box = Cast<Box<T>>(object.Get());
    return box ? &box->Value : nullptr;
}

}  // namespace Engine
