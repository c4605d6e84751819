/*
 * Supplies the source a bag draws from, and keeps the replacement for a null one for later draws.
 */
#include "Korrin/Utils/Random/WeightedRandomBag.h"

#include "Korrin/Utils/Random/RandomSources.h"

namespace Korrin {

Ref<IRandom> BaseWeightedRandomBag::OwnRandom() {
    return New<EngineRandom>();
}

IRandom& BaseWeightedRandomBag::GetRandomGenerator() {
    if (!_randomGenerator) _randomGenerator = OwnRandom();
    return *_randomGenerator;
}

}  // namespace Korrin
