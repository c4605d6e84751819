#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

/// One code for several values, in their order.
template <class... T>
size_t HashOf(const T&... values) {
    size_t hash = 0;
    ((hash = hash * 31 + std::hash<T>()(values)), ...);
    return hash;
}

}  // namespace Engine
