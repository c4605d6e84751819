#pragma once

#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// Lets saves refer to shared requirements by id.
class SharedRequirementDefinitionsTranslator final
    : public ADefinitionsTranslator<SharedRequirementDefinition, SharedRequirementDefinitionsTranslator> {
    REFLECTED(SharedRequirementDefinitionsTranslator);
};

}  // namespace Korrin
