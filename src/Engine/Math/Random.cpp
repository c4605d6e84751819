/*
 * Turns a 256-bit state into numbers, ranges and points. Each draw advances the state through
 * NextBits, so the number and order of draws decide what follows. The functions of the namespace
 * at the end share one static object with three generators, so drawing from one leaves the others
 * alone.
 */
#include "Engine/Math/Random.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Engine/Math/Math.h"

namespace Engine {

// The mixing maps distinct inputs to distinct words, so the state cannot become all zeros.
void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix64, so that neighbouring seeds give unrelated states.
    for (uint64_t& word : _state) {
        seed += 0x9E3779B97F4A7C15;
        word = (seed ^ seed >> 30) * 0xBF58476D1CE4E5B9;
        word = (word ^ word >> 27) * 0x94D049BB133111EB;
        word ^= word >> 31;
    }
}

void RandomGenerator::SetState(const State& state) {
    _state = state;
    if (_state == State{}) Seed(0);  // All zeros would give zeros for ever.
}

uint64_t RandomGenerator::NextBits() {
    const uint64_t result = std::rotl(_state[1] * 5, 7) * 9;
    // Taken before the state words change below, as is the result.
    const uint64_t shifted = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = std::rotl(_state[3], 45);
    return result;
}

double RandomGenerator::NextDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly, and dividing by their largest value makes 1 reachable.
    return static_cast<float>(NextBits() >> 40) / 0xFFFFFF;
}

float RandomGenerator::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int RandomGenerator::Range(int min, int max) {
    return static_cast<int>(Range(int64_t{min}, int64_t{max}));
}

int64_t RandomGenerator::Range(int64_t min, int64_t max) {
    const auto from = static_cast<uint64_t>(min), to = static_cast<uint64_t>(max);
    // Unsigned arithmetic keeps the widest span from overflowing. Range(5, 2) subtracts 0..2 from
    // 5 and gives 5, 4 or 3.
    return static_cast<int64_t>(min <= max ? from + Below(to - from) : from - Below(from - to));
}

size_t RandomGenerator::Index(size_t count) {
    return Below(count);
}

uint64_t RandomGenerator::Below(uint64_t bound) {
    // Always exactly one draw. The bias, bound / 2^64, is far below anything a game can show.
    const uint64_t bits = NextBits();
    return bound == 0 ? 0 : bits % bound;
}

Vector2 RandomGenerator::OnUnitCircle() {
    const float angle = Range(0.0f, 2 * Math::PI);
    return {std::cos(angle), std::sin(angle)};
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Area grows with the square of the radius, so the root spreads points evenly: a quarter of
    // them fall within radius 0.5.
    const float radius = std::sqrt(Value());
    return OnUnitCircle() * radius;
}

Vector3 RandomGenerator::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even height gives even points.
    const float z = Range(-1.0f, 1.0f);
    return {OnUnitCircle() * std::sqrt(1 - z * z), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

namespace Random {

namespace {

struct Sources {
    // The three seeds differ from each other for every `seed`.
    explicit Sources(uint64_t seed) : shared(seed), cosmetic(~seed), ids(seed ^ 0x5555555555555555) {}

    RandomGenerator shared, cosmetic, ids;
};

Sources& TheSources() {
    static Sources sources(0);
    return sources;
}

}  // namespace

void Seed(uint64_t seed) {
    // Assigns in place, so references already handed out stay valid and restart too.
    TheSources() = Sources(seed);
}
RandomGenerator& Shared() {
    return TheSources().shared;
}
RandomGenerator& Cosmetic() {
    return TheSources().cosmetic;
}
RandomGenerator& Ids() {
    return TheSources().ids;
}

}  // namespace Random

}  // namespace Engine
