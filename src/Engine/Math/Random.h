#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "Engine/Math/Vector.h"

namespace Engine {

/// A seedable source of random numbers (xoshiro256**) that gives the same sequence on every platform.
class RandomGenerator {
public:
    using State = std::array<uint64_t, 4>;

    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    const State& GetState() const { return _state; }
    void SetState(const State& state);

    uint64_t NextBits();
    /// In [0, 1).
    double NextDouble();
    /// In [0, 1], both ends included.
    float Value();
    /// Both ends included.
    float Range(float min, float max);
    /// `max` is excluded, also when it is below `min`; equal ends give `min`.
    int Range(int min, int max);
    int64_t Range(int64_t min, int64_t max);
    /// A position in a collection of `count` elements; 0 when there are none.
    size_t Index(size_t count);

    Vector2 InsideUnitCircle();
    Vector2 OnUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

    /// Use this and not std::shuffle, whose result differs between standard libraries.
    template <class Items>
    void Shuffle(Items& items) {
        using std::swap;
        for (size_t count = std::size(items); count > 1; --count) swap(items[count - 1], items[Index(count)]);
    }

private:
    uint64_t Below(uint64_t bound);

    State _state{};
};

/// The game's one shared source: the same seed and the same input give the same game. Main thread only.
namespace Random {

/// Restarts the shared source, the cosmetic one and the source of ids.
void Seed(uint64_t seed);
RandomGenerator& Shared();
/// For visuals and sound, so that drawing a frame or not never changes the game.
RandomGenerator& Cosmetic();
/// For `Guid`s, so that making an id never shifts a roll.
RandomGenerator& Ids();

inline float Value() {
    return Shared().Value();
}
inline float Range(float min, float max) {
    return Shared().Range(min, max);
}
inline int Range(int min, int max) {
    return Shared().Range(min, max);
}
inline size_t Index(size_t count) {
    return Shared().Index(count);
}
inline Vector2 InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
inline Vector3 InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}
inline Vector3 OnUnitSphere() {
    return Shared().OnUnitSphere();
}

}  // namespace Random

}  // namespace Engine
