#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rarities/ISortIndexComparable.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// The blueprints of one item type: what its level-ups are made of.
class BlueprintCurrencyDefinition final : public CurrencyDefinitionInt {
    REFLECTED(BlueprintCurrencyDefinition);
};

/// A kind of equipment the hero wears, one item of each.
class EquipmentItemTypeDefinition final : public AAnalyticsDefinition,
                                          public IAttributeSetHolder,
                                          public ISortIndexComparable<EquipmentItemTypeDefinition> {
    REFLECTED(EquipmentItemTypeDefinition);

public:
    int SortIndex() const { return _SortIndex; }
    void SetSortIndex(int sortIndex) { _SortIndex = sortIndex; }
    const Ref<BlueprintCurrencyDefinition>& BlueprintUpgradeCurrency() const { return _BlueprintUpgradeCurrency; }
    const Korrin::AttributeSet& Attributes() const { return _AttributeSet; }
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    /// Without a level, level 1.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;
    VisualBundles GetVisuals() const { return {&_VisualPresetBundle}; }
    const VisualPresetBundle& GetVisualsPresetBundle() const { return _VisualPresetBundle; }
    /// What authors must give an item type's set, and what they may: nothing, and every attribute.
    std::vector<Ref<AttributeDefinition>> GetRequiredAttributes() const { return {}; }
    std::vector<Ref<AttributeDefinition>> GetOptionalAttributes() const;

private:
    int _SortIndex = 0;
    VisualPresetBundle _VisualPresetBundle;
    Ref<BlueprintCurrencyDefinition> _BlueprintUpgradeCurrency;
    Korrin::AttributeSet _AttributeSet;
};

/// One of the hero's alternative loadouts of gems. Only the active one fights.
class EquipmentSetDefinition final : public AAnalyticsDefinition {
    REFLECTED(EquipmentSetDefinition);

public:
    VisualBundles GetVisuals() const { return {&_VisualPresetBundle}; }

private:
    VisualPresetBundle _VisualPresetBundle;
};

/// All item types, in the order the hero screens show them.
class EquipmentItemTypeDefinitionsTranslator final
    : public ADefinitionsTranslator<EquipmentItemTypeDefinition, EquipmentItemTypeDefinitionsTranslator> {
    REFLECTED(EquipmentItemTypeDefinitionsTranslator);

    /// Every type needs a gem bonus, or its gems could never be made or merged.
    void CheckBonuses(ContentCheck& check) const;
};

/// All equipment sets; the first is active on a fresh save.
class EquipmentSetDefinitionsTranslator final
    : public ADefinitionsTranslator<EquipmentSetDefinition, EquipmentSetDefinitionsTranslator> {
    REFLECTED(EquipmentSetDefinitionsTranslator);
};

/// Equipment figures shared by the whole game.
class SocketedEquipmentGlobalData final : public AGlobalDataObject<SocketedEquipmentGlobalData> {
    REFLECTED(SocketedEquipmentGlobalData);

public:
    /// Sockets per item and set. The game reads the default when no record is authored.
    static int GemSocketCount();

private:
    int _GemSocketCount = 6;
};

}  // namespace Entities
