#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A random 128-bit id. It follows the game's seed, so it is no secret.
struct Guid {
    uint64_t high = 0;
    uint64_t low = 0;

    static Guid New();
    /// Reads 32 hexadecimal digits, with or without the usual hyphens.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return high == 0 && low == 0; }
    /// Lower case, grouped 8-4-4-4-12.
    std::string ToString() const;
    /// The 32 digits alone.
    std::string ToCompactString() const;

    auto operator<=>(const Guid&) const = default;
};

}  // namespace Engine

template <>
struct std::hash<Engine::Guid> {
    size_t operator()(const Engine::Guid& id) const { return id.high ^ id.low; }
};
