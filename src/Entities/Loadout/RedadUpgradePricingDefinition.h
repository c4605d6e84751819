#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/LevelPricing.h"

namespace Entities {

/// So many of one tower's upgrade materials. A pair, fixed once made.
struct RedadMaterialAmount {
    REFLECTED_STRUCT(RedadMaterialAmount);

    RedadMaterialAmount() = default;
    RedadMaterialAmount(Ref<ARedadDefinition<>> redad, int value) : _Redad(std::move(redad)), _Value(value) {}

    const Ref<ARedadDefinition<>>& Redad() const { return _Redad; }
    int Value() const { return _Value; }

private:
    Ref<ARedadDefinition<>> _Redad;
    int _Value = 0;
};

/// What one roster level costs.
struct RedadUpgradePrice {
    CurrencyAmount Price;
    RedadMaterialAmount Materials;
};

/// The currency and the materials that take a tower from each roster level to the next.
class RedadUpgradePricingDefinition final : public IncrementLevelPricingDefinition {
    REFLECTED(RedadUpgradePricingDefinition);

public:
    /// The increments in force at levels 1 to `level`, summed. Unlike the currency's levels, these are read in their
    /// authored order, which must be ascending, and always count from level 1.
    int GetMaterialPrice(int level) const;

private:
    std::vector<LevelData> _MaterialLevelData;
};

}  // namespace Entities
