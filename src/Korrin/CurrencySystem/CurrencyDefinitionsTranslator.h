#pragma once

#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// Lists the currencies, and lets saves name them by id.
class CurrencyDefinitionsTranslator final
    : public ADefinitionsTranslator<ABaseCurrencyDefinition, CurrencyDefinitionsTranslator, CurrencyDefinitionInt> {
    REFLECTED(CurrencyDefinitionsTranslator);
};

}  // namespace Korrin
