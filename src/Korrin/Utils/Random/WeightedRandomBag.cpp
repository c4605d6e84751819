#include "Korrin/Utils/Random/WeightedRandomBag.h"

#include "Korrin/Utils/Random/RandomSources.h"

namespace Korrin {

IRandom& BaseWeightedRandomBag::GetRandomGenerator() {
    if (!_randomGenerator) _randomGenerator = New<EngineRandom>();
    return *_randomGenerator;
}

}  // namespace Korrin
