#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Json;

/// Every scene object is on one of 32 layers, by which cameras and physics pick what they see. Content names them.
namespace Layers {

inline constexpr int COUNT = 32;
inline constexpr int DEFAULT = 0;
inline constexpr int UI = 1;

/// The built-in "Default" and "UI", then the Layers of the application settings.
std::optional<int> Find(std::string_view name);
std::string NameOf(int layer);

}  // namespace Layers

/// A set of layers. In content: a name, a list of names, or `Everything`.
struct LayerMask {
    uint32_t Bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }

    constexpr bool Contains(int layer) const { return (Bits >> layer) & 1; }
    constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
    constexpr LayerMask operator~() const { return {~Bits}; }
    bool operator==(const LayerMask&) const = default;

    static LayerMask FromJson(const Json& node);
    Json ToJson() const;
};

}  // namespace Engine
