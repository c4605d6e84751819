#pragma once

#include <cstdint>

#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin {

/// A 32-bit xorshift generator whose sequences are fixed for good. Every range excludes `max`; a crossed one throws.
class RandomXS final : public IRandom {
public:
    using IRandom::NextFloat;
    using IRandom::NextInt;

    static constexpr uint32_t DefaultSeed = 0x6E624EB7;

    explicit RandomXS(uint32_t state = DefaultSeed) { InitState(state); }
    /// Takes the default seed for 0 without a warning.
    static Ref<RandomXS> GetNewWithZeroCheck(int seed);
    static Ref<RandomXS> GetNewWithDefaultSeed() { return New<RandomXS>(); }
    static Ref<RandomXS> GetNewWithTimeSeed();

    void InitState(uint32_t seed = DefaultSeed);
    uint32_t CurrentState() const { return _state; }
    /// Takes one step, and returns the state before it.
    uint32_t NextState();

    bool NextBool() override { return (NextState() & 1) == 1; }
    int NextInt(int max) override;
    int NextInt(int min, int max) override;
    float NextFloat() override;
    uint32_t NextUInt() { return NextState() - 1; }
    uint32_t NextUInt(uint32_t max);
    uint32_t NextUInt(uint32_t min, uint32_t max);
    double NextDouble();
    double NextDouble(double max) { return NextDouble() * max; }
    double NextDouble(double min, double max) { return (max - min) * NextDouble() + min; }

    // The argument checks of the draws; each throws `std::invalid_argument`, and the draws call them before the state
    // moves.
    static void CheckNextIntMax(int max);
    static void CheckNextIntMinMax(int min, int max);
    static void CheckNextUIntMinMax(uint32_t min, uint32_t max);
    /// Puts the default seed in place of 0, with a warning.
    void CheckInitState();

private:
    uint32_t _state = DefaultSeed;  ///< Never 0, which would stay 0.
};

}  // namespace Korrin
