#pragma once

#include <optional>

#include "Engine/Math/Random.h"
#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin {

/// Draws from the game's shared generator. Float ranges include both ends, but for a `max` so small that the smallest
/// float counts against it.
class EngineRandom : public IRandom {
public:
    using IRandom::NextFloat;
    using IRandom::NextInt;

    /// Reseeds the generator, for all who share it.
    virtual void InitState(int seed);
    int NextInt(int min, int max) override;
    float NextFloat() override;
    float NextFloat(float min, float max) override;

protected:
    virtual RandomGenerator& Generator();
};

/// A private stream: what the shared generator would give from the same seed, without disturbing it.
class StandaloneRandom final : public EngineRandom {
public:
    /// Without a seed it takes one from the clock at its first draw.
    explicit StandaloneRandom(std::optional<int> seed = {});

    void InitState(int seed) override;
    /// Lends this stream to the shared generator until `RestoreGlobalState`, for code that takes no `IRandom`.
    void PrepareLocalState();
    void RestoreGlobalState();

private:
    RandomGenerator& Generator() override;

    std::optional<RandomGenerator> _localState;
    std::optional<RandomGenerator> _cachedGlobalState;  ///< Set while the stream is lent.
};

/// A general-purpose generator of its own, drawing in double precision.
class SystemRandom final : public IRandom {
public:
    using IRandom::NextFloat;
    using IRandom::NextInt;

    SystemRandom();
    explicit SystemRandom(int seed);
    explicit SystemRandom(const RandomGenerator& generator) : RandomInstance(generator) {}

    int NextInt(int min, int max) override;
    float NextFloat() override;
    float NextFloat(float max) override;

    RandomGenerator RandomInstance;
};

}  // namespace Korrin
