#pragma once

#include "Korrin/Prelude.h"

namespace Korrin::inline Attributes {
class AttributeDefinition;
}  // namespace Korrin::inline Attributes

// Its path ends at Level: an inline Level::Attributes would share Korrin::Attributes's word, and a later reopening
// of Korrin::Attributes would find both.
namespace Korrin::inline Level {

/// A factor on one attribute's base value.
struct AttributeMultiplier {
    REFLECTED_STRUCT(AttributeMultiplier);

    AttributeMultiplier() = default;
    AttributeMultiplier(Ref<AttributeDefinition> attribute, float multiplier)
        : _Attribute(std::move(attribute)), _Multiplier(multiplier) {}

    const Ref<AttributeDefinition>& Attribute() const { return _Attribute; }
    float Multiplier() const { return _Multiplier; }

private:
    Ref<AttributeDefinition> _Attribute;
    float _Multiplier = 1;
};

}  // namespace Korrin::inline Level
