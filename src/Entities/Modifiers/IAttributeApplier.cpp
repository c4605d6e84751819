/*
 * Reads authored fields at a given level and passes each value to the applier, in list order,
 * under the attribute that the field names.
 */
#include "Entities/Modifiers/IAttributeApplier.h"

#include "Korrin/Attributes/AttributeDefinition.h"

namespace Entities {

void AttributeApplierExtensions::ApplyAttribute(IAttributeApplier& applier, const IAttributeField* field, int level) {
    // A field without a definition is skipped too, since there is no attribute to apply it to.
    if (field && field->Definition()) applier.ApplyAttribute(*field->Definition(), field->GetValue(level));
}

void AttributeApplierExtensions::ApplyAttributes(IAttributeApplier& applier, const AttributeFields& fields, int level) {
    for (const Ref<IAttributeField>& field : fields) ApplyAttribute(applier, field.Get(), level);
}

}  // namespace Entities
