#pragma once

#include <string>
#include <vector>

#include "Engine/Math/Vector.h"
#include "Engine/Tweens/Ease.h"

namespace Engine {

class Json;
class Reader;
class Writer;
struct AnimatedProperty;

/// The keys of one property of one object. Every kind of value travels as four numbers.
struct AnimationTrack {
    /// A value, and the ease that leads to it.
    struct Key {
        float Time = 0;
        Vector4 Value;
        Ease Arrival = Ease::Unset;
    };

    std::string Path;  ///< From the animated object down; empty for that object itself.
    const AnimatedProperty* Property = nullptr;
    std::string Argument;  ///< Which of a material's values.
    Vector4 Mask{1};       ///< 1 for each of the numbers that the track drives.
    std::vector<Key> Keys;
    bool Stretches = false;  ///< The keys' times are shares of the clip's length.

    Vector4 Sample(float time, float clipLength, Ease defaultEase) const;
};

/// A clip's tracks as content writes them: `Body/Head.rotation.y: {0: 0, 0.2 OutBack: 30}`.
struct AnimationTracks {
    std::vector<AnimationTrack> Items;

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;
};

}  // namespace Engine
