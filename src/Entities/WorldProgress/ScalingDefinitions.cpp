#include "Entities/WorldProgress/ScalingDefinitions.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/RedadChanceTablePreset.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

REFLECT(ScalingValueDefinition, SavedDefinition) {
    FIELD(_LevelData).Json("levelData").Replace().Required().NonEmpty();
}

REFLECT(ScaledCurrencyRewardDefinition, AModifiedRewardPreset) {
    type.JsonName("ScaledCurrency");
    FIELD(_LevelPricingDefinition).Json("PricingDefinition").Required();
}

REFLECT(RedadChanceTableWaveRangeElement, ARangeIndexListElement) {
    FIELD(_RedadChancePreset);
}

float ScalingValueDefinition::GetValue(int level) const {
    if (!std::is_sorted(_LevelData.begin(), _LevelData.end())) std::stable_sort(_LevelData.begin(), _LevelData.end());
    // Each increment applies from just past the previous range to the level before the next entry, the last one up
    // to `level`. The walk ends at the first range with no level left to count.
    int64_t start = std::min(_LevelData.front().Level() - 1, 0);
    int64_t value = 0;
    for (size_t i = 0; i < _LevelData.size(); ++i) {
        const int64_t end = i + 1 < _LevelData.size() ? _LevelData[i + 1].Level() - 1LL : level;
        const int64_t last = std::min<int64_t>(end, level);
        if (last - start < 1) break;
        value += _LevelData[i].Increment() * (last - start);
        start = last;
    }
    return static_cast<float>(value);
}

Ref<IRewardInstance> ScaledCurrencyRewardDefinition::TryGenerateReward(bool, const GeneratorContext& context) {
    const auto* tiered = Cast<TieredBundleGeneratorContext>(context.Get());
    if (!tiered) {
        Debug::LogError("Missing tiered bundle generator context");
        return nullptr;
    }
    // The price pays as a whole amount whatever its currency keeps.
    const CurrencyAmount price = _LevelPricingDefinition->GetPrice(tiered->Tier);
    return Finish(New<CurrencyIntRewardInstance>(price.CurrencyDefinition(), price.GetValue<int>()), context);
}

}  // namespace Entities
