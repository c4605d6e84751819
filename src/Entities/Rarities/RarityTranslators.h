#pragma once

#include "Entities/Rarities/RarityDefinition.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// Lists the rarities. Its content names them from the lowest to the highest.
class RarityDefinitionsTranslator final : public ADefinitionsTranslator<RarityDefinition, RarityDefinitionsTranslator> {
    REFLECTED(RarityDefinitionsTranslator);

    void CheckOrder(ContentCheck& check) const;
};

/// Lets saves name weight tables by id.
class RarityWeightTablesTranslator final
    : public ADefinitionsTranslator<RarityWeightTable, RarityWeightTablesTranslator> {
    REFLECTED(RarityWeightTablesTranslator);
};

}  // namespace Entities
