#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// A group of towers that share equip slots.
class RedadCategoryDefinition final : public SavedDefinition {
    REFLECTED(RedadCategoryDefinition);

public:
    int MaxEquipSlotCount() const { return _MaxEquipSlotCount; }
    const VisualPresetBundle& Visual() const { return _Visual; }
    /// Those that have been initialized, in that order.
    const std::vector<Weak<ARedadDefinition<>>>& Towers() const { return _towers; }
    void AddTower(ARedadDefinition<>& tower);

private:
    int _MaxEquipSlotCount = 0;
    VisualPresetBundle _Visual;

    std::vector<Weak<ARedadDefinition<>>> _towers;
};

/// All categories, and the two that the game asks for by role.
class RedadCategoryDefinitionTranslator final
    : public ADefinitionsTranslator<RedadCategoryDefinition, RedadCategoryDefinitionTranslator> {
    REFLECTED(RedadCategoryDefinitionTranslator);

public:
    /// A run starts with the tower in this category's first slot.
    const Ref<RedadCategoryDefinition>& HeroRedad() const { return _HeroTowers; }
    const Ref<RedadCategoryDefinition>& AdditionalTurrets() const { return _AdditionalTurrets; }

private:
    Ref<RedadCategoryDefinition> _HeroTowers;
    Ref<RedadCategoryDefinition> _AdditionalTurrets;
};

}  // namespace Entities
