/*
 * Adapts shared and private generators to `IRandom`. `EngineRandom` seeds and draws through the
 * virtual `Generator()`, so `StandaloneRandom` redirects it all by overriding that one method.
 */
#include "Korrin/Utils/Random/RandomSources.h"

#include <limits>
#include <utility>

#include "Engine/Time/Clock.h"

namespace Korrin {

void EngineRandom::InitState(int seed) {
    // A negative seed is sign-extended: -1 becomes 2^64 - 1.
    Generator().Seed(static_cast<uint64_t>(seed));
}
int EngineRandom::NextInt(int min, int max) {
    return Generator().Range(min, max);
}
float EngineRandom::NextFloat() {
    return Generator().Value();
}
float EngineRandom::NextFloat(float min, float max) {
    // The generator includes both ends; the smallest float off the top leaves an ordinary `max` as it is.
    return Generator().Range(min, max - std::numeric_limits<float>::denorm_min());
}
RandomGenerator& EngineRandom::Generator() {
    return Engine::Random::Shared();
}

StandaloneRandom::StandaloneRandom(std::optional<int> seed) {
    if (seed) InitState(*seed);
}

void StandaloneRandom::InitState(int seed) {
    // Must come first: seeding asks `Generator()` for the stream, which without a local state
    // would call back here endlessly.
    if (!_localState) _localState.emplace();
    EngineRandom::InitState(seed);
}

void StandaloneRandom::PrepareLocalState() {
    // A second call while lent does nothing; it would otherwise save this stream as the global
    // state.
    if (!_cachedGlobalState) _cachedGlobalState = std::exchange(Engine::Random::Shared(), Generator());
}

void StandaloneRandom::RestoreGlobalState() {
    if (!_cachedGlobalState) return;
    // Takes the stream back with the draws made while it was lent, so it continues from there.
    _localState = std::exchange(Engine::Random::Shared(), *_cachedGlobalState);
    _cachedGlobalState.reset();
}

RandomGenerator& StandaloneRandom::Generator() {
    if (!_localState) InitState(static_cast<int>(Clock::Now().Ticks()));
    // While lent, the stream advances in the shared generator and `_localState` is out of date.
    return _cachedGlobalState ? Engine::Random::Shared() : *_localState;
}

SystemRandom::SystemRandom() : RandomInstance(Engine::Random::Ids().NextBits()) {}
SystemRandom::SystemRandom(int seed) : RandomInstance(static_cast<uint64_t>(seed)) {}
int SystemRandom::NextInt(int min, int max) {
    return RandomInstance.Range(min, max);
}
float SystemRandom::NextFloat() {
    return static_cast<float>(RandomInstance.NextDouble());
}
float SystemRandom::NextFloat(float max) {
    return static_cast<float>(RandomInstance.NextDouble() * max);
}

}  // namespace Korrin
