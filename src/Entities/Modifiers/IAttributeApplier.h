#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/Attributes/IAttributeField.h"

namespace Entities {

/// Takes authored numbers by attribute: a weapon's configuration, a hit modifier, an effect's data.
class IAttributeApplier {
public:
    /// An attribute that it does not have is passed over.
    virtual void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) = 0;

protected:
    ~IAttributeApplier() = default;
};

/// Hands fields, at a level, to an applier. A missing field is passed over.
namespace AttributeApplierExtensions {
void ApplyAttribute(IAttributeApplier& applier, const IAttributeField* field, int level);
void ApplyAttributes(IAttributeApplier& applier, const AttributeFields& fields, int level);
}  // namespace AttributeApplierExtensions

}  // namespace Entities
