#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/LevelPricing.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Utils/ARangeIndexListElement.h"

namespace Entities {

class RedadChanceTablePreset;

/// A number that grows by an increment for each level.
class ScalingValueDefinition final : public SavedDefinition {
    REFLECTED(ScalingValueDefinition);

public:
    float GetValue(int level) const;

private:
    /// Sorted by level when first read out of order.
    mutable std::vector<IncrementLevelPricingDefinition::LevelData> _LevelData;
};

/// Pays what a pricing asks at the context's tier.
class ScaledCurrencyRewardDefinition final : public AModifiedRewardPreset {
    REFLECTED(ScaledCurrencyRewardDefinition);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<ALevelPricingDefinition> _LevelPricingDefinition;
};

/// The table of towers from one wave on.
class RedadChanceTableWaveRangeElement final : public ARangeIndexListElement {
    REFLECTED(RedadChanceTableWaveRangeElement);

public:
    Ref<RedadChanceTablePreset> _RedadChancePreset;
};

}  // namespace Entities
