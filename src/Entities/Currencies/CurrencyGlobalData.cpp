/*
 * Registers the eight currency references for reflection and marks each one required, so an asset
 * is expected to fill them all.
 */
#include "Entities/Currencies/CurrencyGlobalData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(CurrencyGlobalData, EnhancedDataAsset) {
    FIELD(RunCoins).Required();
    FIELD(RunXP).Required();
    FIELD(SoftCurrency).Required();
    FIELD(Gems).Required();
    FIELD(ProfileXP).Required();
    FIELD(Energy).Required();
    FIELD(Reroll).Required();
    FIELD(SkipIts).Required();
}

}  // namespace Entities
