/*
 * Holds the look-up in a frozen snapshot and the default log message for a number of the wrong
 * type.
 */
#include "Korrin/Attributes/IAttributeValuesProvider.h"

#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Attributes {

void IAttributeValuesProvider::LogWrongType(const AttributeDefinition& attribute, AttributeType wanted) const {
    // There are only two types, so the one held is whichever was not wanted.
    const bool wantedInt = wanted == AttributeType::Int;
    Debug::LogErrorFormat("Attribute instance for {} is not of type {}, but of type {}.", attribute.UniqueID(),
                          wantedInt ? "int" : "float", wantedInt ? "float" : "int");
}

std::optional<AttributeValue> AttributeValuesSnapshot::FindValue(const AttributeDefinition& attribute) const {
    // A snapshot made without values has no map and finds nothing.
    const AttributeValue* value = _values ? _values->Find(&attribute) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace Korrin::inline Attributes
