/*
 * Holds one definition reference for each role, so that code can reach a currency by field.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Data/GlobalData.h"

namespace Entities {

/// The currencies that the game's code knows by their role.
class CurrencyGlobalData final : public AGlobalDataObject<CurrencyGlobalData> {
    REFLECTED(CurrencyGlobalData);

public:
    Ref<CurrencyDefinitionInt> RunCoins;
    Ref<CurrencyDefinitionInt> RunXP;
    Ref<CurrencyDefinitionInt> SoftCurrency;
    Ref<CurrencyDefinitionInt> Gems;
    Ref<CurrencyDefinitionInt> ProfileXP;
    // The one field here with the regenerating definition type; the other seven use the plain
    // integer one.
    Ref<CurrencyDefinitionRegenInt> Energy;
    Ref<CurrencyDefinitionInt> Reroll;
    Ref<CurrencyDefinitionInt> SkipIts;
};

}  // namespace Entities
