/*
 * Shows the total that a function preset pays: the generator's amount for one run, times the
 * number of runs.
 */
#include "Entities/Rewards/Tiered/TieredFunctionPresetDisplay.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Tiered/TieredFunctionRewardGenerators.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

namespace Entities {

REFLECT(TieredFunctionPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_CurrencyDisplay).Required();
    FIELD(_Amount);
}

void TieredFunctionPresetDisplay::DisplayRewardInternal(TieredBundleWFunctionRewardPreset& preset,
                                                        const GeneratorContext& context) {
    if (const auto currency = Cast<CurrencyTieredFunctionRewardGenerator>(preset.Generator())) {
        _CurrencyDisplay->SetCurrencyDefinition(currency->CurrencyDefinition());
    }
    // Without a tiered context the display falls back to tier 0 instead of staying blank.
    const auto tiered = Cast<TieredBundleGeneratorContext>(context);
    // Rounding comes before the multiplication: 2.4 a run over 3 runs shows 2 * 3 = 6, not 7.
    _Amount.UpdateDisplay(Math::RoundToInt(preset.Generator()->GetAmountForTier(tiered ? tiered->Tier : 0)) *
                          preset.Amount());
}

}  // namespace Entities
