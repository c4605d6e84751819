#include "Entities/WorldProgress/ScalingDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/RedadChanceTablePreset.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

REFLECT(ScalingValueDefinition, SavedDefinition) {
    FIELD(_LevelData).Json("levelData").Replace().Required();
}

REFLECT(ScaledCurrencyRewardDefinition, AModifiedRewardPreset) {
    type.JsonName("ScaledCurrency");
    FIELD(_LevelPricingDefinition).Json("PricingDefinition").Required();
}

REFLECT(RedadChanceTableWaveRangeElement, ARangeIndexListElement) {
    FIELD(_RedadChancePreset);
}

float ScalingValueDefinition::GetValue(int level) const {
    return static_cast<float>(IncrementLevelPricingDefinition::SumIncrements(_LevelData, level));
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
