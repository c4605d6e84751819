#include "Entities/SocketedEquipment/EquipmentDefinitions.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(BlueprintCurrencyDefinition, CurrencyDefinitionInt) {}

REFLECT(EquipmentItemTypeDefinition, AAnalyticsDefinition) {
    FIELD(_SortIndex);
    FIELD(_VisualPresetBundle);
    FIELD(_BlueprintUpgradeCurrency);
    FIELD(_AttributeSet).Json("Attrs");
}

REFLECT(EquipmentSetDefinition, AAnalyticsDefinition) {
    FIELD(_VisualPresetBundle);
}

REFLECT(EquipmentItemTypeDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(EquipmentSetDefinitionsTranslator, ADefinitionsTranslator) {}

std::optional<AttributeValue> EquipmentItemTypeDefinition::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                                std::optional<int> level) const {
    const IAttributeField* field = _AttributeSet.FindField(&attribute);
    if (!field) return std::nullopt;
    return field->GetValue(level.value_or(1));
}

}  // namespace Entities
