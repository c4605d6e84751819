#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class RedadCategoryDefinition;
class RedadSaveData;

/// The player's roster: a record of each tower, and the towers in each category's slots.
class LoadoutSaveData final : public APersistentSaveRoot {
    REFLECTED(LoadoutSaveData);

public:
    using Towers = std::vector<Ref<ARedadDefinition<>>>;

    RedadSaveData& GetOrCreateRedadData(const ARedadDefinition<>& redad);

    Towers GetAllEquippedTowers() const;
    Towers GetEquippedTowersInCategory(const RedadCategoryDefinition& category);
    /// An empty slot is null.
    Towers GetEquippedRedadSlotsInCategory(const RedadCategoryDefinition& category);
    /// A tower that is in another slot changes places with the occupant. A slot that there is not is ignored.
    void SetRedadEquipped(int index, ARedadDefinition<>& redad);
    /// The category's slots, as many as it has by now: the first kept, empty ones added or the last cut off.
    Towers& InitializeCategoryIfMissing(const RedadCategoryDefinition& category);

    void WriteDefaults() override;
    void Initialize() override;
    void Dispose() override;

private:
    OrderedMap<std::string, Ref<RedadSaveData>> _redadData;
    OrderedMap<std::string, Towers> _equippedRedadCategories;
};

/// Where the roster is saved.
class LoadoutSaveDataVariable final : public APersistentTreeVariable<LoadoutSaveData> {
    REFLECTED(LoadoutSaveDataVariable);
};

}  // namespace Entities
