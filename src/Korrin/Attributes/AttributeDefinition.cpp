/*
 * Binds attribute definitions, their translator and the attribute multiplier to their serialized
 * fields. The translator also supplies the list of all definitions. CheckLimits lets code that
 * reads content reject a number outside an attribute's optional bounds.
 */
#include "Korrin/Attributes/AttributeDefinition.h"

#include "Korrin/Attributes/AttributeDefinitionsTranslator.h"
#include "Korrin/Attributes/AttributeMultiplier.h"

namespace Korrin::inline Attributes {

REFLECT(AttributeDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(AttributeDefinition, SavedDefinition) {
    FIELD(_SortIndex);
    FIELD(_Visual);
    FIELD(_DefaultFormatter);
    FIELD(_DiffFormatter);
    FIELD(_Type);
    FIELD(_Min);
    FIELD(_Max);
}

std::vector<Ref<AttributeDefinition>> AttributeDefinition::AllDefinitions() {
    // Without a translator the answer is an empty list, and Instance() is not asked for.
    if (!AttributeDefinitionsTranslator::HasInstance()) return {};
    return AttributeDefinitionsTranslator::Instance()->Definitions();
}

void AttributeDefinition::CheckLimits(double value) const {
    // The message joins the attribute's id to a rule made from the same two limits that were
    // tested.
    if (!IsWithinLimits(value, _Min, _Max)) throw JsonException("{} must {}", UniqueID(), LimitRule(_Min, _Max));
}

}  // namespace Korrin::inline Attributes

namespace Korrin::inline Level {

REFLECT_STRUCT(AttributeMultiplier) {
    FIELD(_Attribute).Json("attribute");
    FIELD(_Multiplier).Json("multiplier");
}

}  // namespace Korrin::inline Level
