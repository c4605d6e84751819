#pragma once

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/ValueScaling/ValueScalingDefinition.h"

namespace Korrin::inline Utils::inline ValueScaling {

/// Lets saves refer to a scaling by its id.
class ValueScalingDefinitionsTranslator final
    : public ADefinitionsTranslator<ValueScalingDefinition, ValueScalingDefinitionsTranslator> {
    REFLECTED(ValueScalingDefinitionsTranslator);
};

}  // namespace Korrin::inline Utils::inline ValueScaling
