#pragma once

#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin::inline Attributes {

/// Lets saves refer to attributes by their ids.
class AttributeDefinitionsTranslator final
    : public ADefinitionsTranslator<AttributeDefinition, AttributeDefinitionsTranslator> {
    REFLECTED(AttributeDefinitionsTranslator);
};

}  // namespace Korrin::inline Attributes
