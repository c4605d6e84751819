/*
 * Registers the material amount and the pricing definition for reflection, and adds up the
 * material increments in force up to a given level.
 */
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT_STRUCT(RedadMaterialAmount) {
    type.JsonName("TowMatAmt");
    FIELD(_Redad).Json("Redad");
    FIELD(_Value).Json("Val");
}

REFLECT(RedadUpgradePricingDefinition, IncrementLevelPricingDefinition) {
    FIELD(_MaterialLevelData).Json("materialLevelData").Replace();
}

// Each entry holds until the level before the next one, and the last holds without end. With
// increments 2 from level 1 and 3 from level 5, level 6 costs 4 * 2 + 2 * 3 = 14. An empty table
// or a level below 1 gives 0.
int RedadUpgradePricingDefinition::GetMaterialPrice(int level) const {
    int64_t price = 0;
    int64_t first = 1;
    for (size_t i = 0; i < _MaterialLevelData.size() && first <= level; ++i) {
        const bool lastEntry = i + 1 == _MaterialLevelData.size();
        const int64_t last = std::min<int64_t>(lastEntry ? level : _MaterialLevelData[i + 1].Level() - 1LL, level);
        price += std::max<int64_t>(last - first + 1, 0) * _MaterialLevelData[i].Increment();
        first = last + 1;
    }
    // The sum is kept in 64 bits, so a large price is clamped to the int range here instead of
    // wrapping on the way.
    return Math::SaturateToInt(price);
}

}  // namespace Entities
