/*
 * Estimates how many players are behind a world from an exponential curve with a small random
 * wobble.
 */
#include "Entities/Global/SocialStatsProvider.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(FakeSocialStatsProvider, ABaseService<>) {}

float FakeSocialStatsProvider::GetBetterThanPercentageOfPlayersForWorld(int worldIndex) {
    return EstimatedShareOfPlayersBehind(worldIndex);
}

float EstimatedShareOfPlayersBehind(int worldIndex) {
    const float wobble = Engine::Random::Cosmetic().Value() / 10;
    // Without wobble, world 0 gives 1 - exp(-0.35), about 0.30, and world 9 about 0.97. The floor
    // keeps the result at 0.9999 or below.
    return 1 - std::max(0.0001f, std::exp(wobble - 0.35f * static_cast<float>(worldIndex + 1)));
}

}  // namespace Entities
