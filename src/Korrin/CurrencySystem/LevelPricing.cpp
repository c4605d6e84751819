/*
 * Declares the saved fields of level prices and adds up the increments that make a price.
 */
#include "Korrin/CurrencySystem/LevelPricing.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

using LevelData = IncrementLevelPricingDefinition::LevelData;

REFLECT(ALevelPricingDefinition, SavedDefinition) {}

REFLECT(IncrementLevelPricingDefinition, ALevelPricingDefinition) {
    FIELD(_Currency).Json("currencyDef");
    FIELD(_LevelData).Json("levelData").Replace();
}

REFLECT_STRUCT(LevelData) {
    FIELD(_Level).Json("level");
    FIELD(_Increment).Json("increment");
}

int IncrementLevelPricingDefinition::SumIncrements(std::vector<LevelData> entries, int level) {
    // The sort is stable, so of two entries for one level the later listed is in force from it.
    std::stable_sort(entries.begin(), entries.end());
    double sum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const double first = i == 0 ? std::min(entries[i].Level(), 1) : entries[i].Level();
        const double last = i + 1 < entries.size() ? std::min<double>(entries[i + 1].Level() - 1.0, level) : level;
        // For level 5 in the header's example, levels 1 to 3 give 150 and 4 to 5 give 200, so 350.
        // An entry above the level counts 0 levels.
        sum += std::max(last - first + 1, 0.0) * entries[i].Increment();
    }
    return Math::RoundToInt(sum);
}

}  // namespace Korrin
