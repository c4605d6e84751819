#pragma once

#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

class Json;
class Reader;
class Writer;

/// A colour that changes over 0..1. In content it is one of
///
///     $Amber                                     a constant
///     [$Cream, $Amber, [$Red, 0]]                colours spread evenly
///     {0: $Cream, 0.2: $Amber, 1: [$Red, 0]}     colours by their times
class Gradient {
public:
    /// The colour at one time.
    struct Key {
        float Time = 0;
        Color Value;

        bool operator==(const Key&) const = default;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);
    Gradient(Color from, Color to) : _keys{{0, from}, {1, to}} {}

    /// White when there are no keys.
    Color Evaluate(float time) const;
    bool IsEmpty() const { return _keys.empty(); }
    const std::vector<Key>& Keys() const { return _keys; }

    bool operator==(const Gradient&) const = default;
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    std::vector<Key> _keys;
};

}  // namespace Engine
