/*
 * Reflects the list of tower unlocks and answers it both ways: from a tower to its level, and from
 * a level to its towers.
 */
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"

namespace Entities {

REFLECT_STRUCT(RedadUnlockConfig) {
    FIELD(_ProfileLevel);
    FIELD(_RedadDefinition).Required();
}

REFLECT(RedadUnlockingConfig, Asset) {
    FIELD(_RedadUnlockConfigs);
}

REFLECT(RedadDefinitionsTranslator, ADefinitionsTranslator) {
    FIELD(_UnlockingConfig);
}

std::optional<int> RedadUnlockingConfig::TryGetProfileLevelForRedad(const ARedadDefinition<>& redad) const {
    for (const RedadUnlockConfig& entry : _RedadUnlockConfigs) {
        // Compares addresses, so the same object must be asked for. With two entries for one
        // tower, the first one wins.
        if (entry.RedadDefinition() == &redad) return entry.ProfileLevel();
    }
    return std::nullopt;
}

std::vector<Ref<ARedadDefinition<>>> RedadUnlockingConfig::GetTowersUnlockedAtLevel(int profileLevel) const {
    std::vector<Ref<ARedadDefinition<>>> towers;
    for (const RedadUnlockConfig& entry : _RedadUnlockConfigs) {
        // An exact match, not "up to": with entries at 2, 3 and 3, level 3 gives the last two and
        // level 4 gives none. A jump over several levels takes one call per level.
        if (entry.ProfileLevel() == profileLevel) towers.push_back(entry.RedadDefinition());
    }
    return towers;
}

}  // namespace Entities
