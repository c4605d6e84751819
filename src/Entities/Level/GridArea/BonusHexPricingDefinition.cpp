/*
 * Prices further cells linearly in run coins: with a base of 10 and an increment of 5, the third
 * costs 10 + 5 * 2 = 20.
 */
#include "Entities/Level/GridArea/BonusHexPricingDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"

namespace Entities {

REFLECT(BonusHexPricingDefinition, Asset) {
    FIELD(_BasePrice);
    FIELD(_Increment);
}

CurrencyAmount BonusHexPricingDefinition::GetPriceForBonusHex(int number) const {
    return {CurrencyGlobalData::Instance()->RunCoins, _BasePrice + _Increment * (number - 1.0)};
}

}  // namespace Entities
