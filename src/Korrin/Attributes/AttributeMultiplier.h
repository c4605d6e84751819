#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class AttributeDefinition;

/// A factor on one attribute's base value.
struct AttributeMultiplier {
    REFLECTED_STRUCT(AttributeMultiplier);

    Ref<AttributeDefinition> Attribute;
    float Multiplier = 1;
};

}  // namespace Korrin
