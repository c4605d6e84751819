/*
 * Registers the fields of the equipment definitions and answers attribute lookups on an item type.
 * An item type's attributes come from its own set, read at a given level. The content check
 * compares the item types with the bonuses of the loaded gem translators and reports each type
 * that no bonus supports.
 */
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Korrin/Attributes/AttributeDefinition.h"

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

REFLECT(EquipmentItemTypeDefinitionsTranslator, ADefinitionsTranslator) {
    type.Check(&EquipmentItemTypeDefinitionsTranslator::CheckBonuses);
}

REFLECT(EquipmentSetDefinitionsTranslator, ADefinitionsTranslator) {}

std::vector<Ref<AttributeDefinition>> EquipmentItemTypeDefinition::GetOptionalAttributes() const {
    return AttributeDefinition::AllDefinitions();
}

std::optional<AttributeValue> EquipmentItemTypeDefinition::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                                std::optional<int> level) const {
    // An attribute missing from the set gives nothing, which callers can tell from a value of 0.
    const IAttributeField* field = _AttributeSet.FindField(&attribute);
    if (!field) return std::nullopt;
    return field->GetValue(level.value_or(1));
}

void EquipmentItemTypeDefinitionsTranslator::CheckBonuses(ContentCheck& check) const {
    const auto bonusLists = Assets::LoadAll<GemDefinitionsTranslator>();
    for (const Ref<EquipmentItemTypeDefinition>& itemType : Definitions()) {
        // One supporting bonus in any of the lists is enough. If no list is loaded, any_of is
        // false and every item type is reported.
        const bool supported = std::ranges::any_of(bonusLists, [&](const Ref<GemDefinitionsTranslator>& bonuses) {
            return std::ranges::any_of(bonuses->Definitions(), [&](const Ref<GemBonusDefinition>& bonus) {
                return Holds(bonus->SupportedEquipmentItemTypes(), itemType);
            });
        });
        if (!supported) check.Report("No gem bonus supports the item type " + itemType->UniqueID());
    }
}

}  // namespace Entities
