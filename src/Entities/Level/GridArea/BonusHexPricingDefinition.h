#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Entities {

/// What further cells cost, in run coins.
class BonusHexPricingDefinition final : public Asset {
    REFLECTED(BonusHexPricingDefinition);

public:
    /// For the first, second, ... further cell.
    CurrencyAmount GetPriceForBonusHex(int number) const;

private:
    int _BasePrice = 0;
    int _Increment = 0;
};

}  // namespace Entities
