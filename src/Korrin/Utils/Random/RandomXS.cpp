/*
 * Turns the states of one 32-bit xorshift register into numbers. Each draw takes one step of
 * `NextState`, but `NextDouble` takes two, so changing a draw's step count shifts all that follow.
 */
#include "Korrin/Utils/Random/RandomXS.h"

#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Math/Guid.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

Ref<RandomXS> RandomXS::GetNewWithZeroCheck(int seed) {
    return New<RandomXS>(seed == 0 ? DefaultSeed : static_cast<uint32_t>(seed));
}

Ref<RandomXS> RandomXS::GetNewWithTimeSeed() {
    // The hash cut to an int may be 0, hence the zero check.
    return GetNewWithZeroCheck(static_cast<int>(std::hash<Guid>()(Guid::New())));
}

void RandomXS::InitState(uint32_t seed) {
    _state = seed;
    CheckInitState();
}

void RandomXS::CheckInitState() {
    if (_state != 0) return;
    Debug::LogWarning("[RandomXS] Seed must be non-zero, applying default seed");
    _state = DefaultSeed;
}

void RandomXS::CheckNextIntMax(int max) {
    if (max < 0) throw std::invalid_argument("max must be positive");
}

void RandomXS::CheckNextIntMinMax(int min, int max) {
    if (min > max) throw std::invalid_argument("min must be less than or equal to max");
}

void RandomXS::CheckNextUIntMinMax(uint32_t min, uint32_t max) {
    if (min > max) throw std::invalid_argument("min must be less than or equal to max");
}

uint32_t RandomXS::NextState() {
    // The first draw after seeding therefore uses the seed itself.
    const uint32_t before = _state;
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return before;
}

int RandomXS::NextInt(int max) {
    CheckNextIntMax(max);
    return NextInt(0, max);
}

int RandomXS::NextInt(int min, int max) {
    CheckNextIntMinMax(min, max);
    // Widened because the span can exceed an int: the full range gives 4294967295. Equal bounds
    // give `min`, yet still take a step.
    return static_cast<int>(int64_t{min} + NextUInt(static_cast<uint32_t>(int64_t{max} - min)));
}

float RandomXS::NextFloat() {
    // Keeps the top 23 bits, so the largest result is 1 - 2^-23.
    return static_cast<float>(NextState() >> 9) * 0x1p-23f;
}

uint32_t RandomXS::NextUInt(uint32_t max) {
    // Scales by the high half of the product: state 0x80000000 with `max` 10 gives 5.
    return static_cast<uint32_t>(uint64_t{NextState()} * max >> 32);
}

uint32_t RandomXS::NextUInt(uint32_t min, uint32_t max) {
    CheckNextUIntMinMax(min, max);
    return min + NextUInt(max - min);
}

double RandomXS::NextDouble() {
    // Drawn in its own statement to fix which state is the high one.
    const uint64_t high = NextState();
    return static_cast<double>(high << 20 ^ NextState()) * 0x1p-52;
}

}  // namespace Korrin
