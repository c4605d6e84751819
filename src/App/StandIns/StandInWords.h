#pragma once

#include <optional>
#include <string_view>

namespace App {

/// The enumerator that a playtest word names, where the words stand in the order of the enumeration.
template <class E, size_t N>
std::optional<E> FromWord(const std::string_view (&words)[N], std::string_view word) {
    for (size_t i = 0; i < N; ++i) {
        if (words[i] == word) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace App
