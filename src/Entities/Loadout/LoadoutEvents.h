#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Entities {

/// A tower has been raised to a roster level.
struct EventLoadoutRedadUpgraded {
    Ref<ARedadDefinition<>> Redad;
    int Level = 0;
    CurrencyAmount CurrencyCost;
    int MaterialCost = 0;
};

/// Follows an upgrade to a level that has a perk.
struct EventLoadoutPerkUnlocked {};

}  // namespace Entities
