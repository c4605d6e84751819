#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rewards/Tiered/TieredRewardPresets.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"

namespace Korrin {
class CurrencyDefinitionDisplay;
}  // namespace Korrin

namespace Entities {

/// Shows how much a function pays at the context's tier. It stays as authored for anything but a currency.
class TieredFunctionPresetDisplay final : public ARewardPresetDisplay<TieredBundleWFunctionRewardPreset> {
    REFLECTED(TieredFunctionPresetDisplay);

    void DisplayRewardInternal(TieredBundleWFunctionRewardPreset& preset, const GeneratorContext& context) override;

    Weak<CurrencyDefinitionDisplay> _CurrencyDisplay;
    MinMaxDisplay<> _Amount;
};

}  // namespace Entities
