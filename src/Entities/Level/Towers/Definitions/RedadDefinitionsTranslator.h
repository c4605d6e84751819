#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// The profile level that unlocks one tower.
struct RedadUnlockConfig {
    REFLECTED_STRUCT(RedadUnlockConfig);

    bool operator==(const RedadUnlockConfig& other) const { return RedadDefinition == other.RedadDefinition; }

    int ProfileLevel = 0;
    Ref<ARedadDefinition> RedadDefinition;
};

/// When towers unlock. One that is not listed is there from the start.
class RedadUnlockingConfig final : public Asset {
    REFLECTED(RedadUnlockingConfig);

public:
    std::optional<int> TryGetProfileLevelForRedad(const ARedadDefinition& redad) const;
    std::vector<Ref<ARedadDefinition>> GetTowersUnlockedAtLevel(int profileLevel) const;

private:
    std::vector<RedadUnlockConfig> _RedadUnlockConfigs;
};

/// All towers.
class RedadDefinitionsTranslator final
    : public ADefinitionsTranslator<ARedadDefinition, RedadDefinitionsTranslator, CoinRedadDefinition> {
    REFLECTED(RedadDefinitionsTranslator);

public:
    const Ref<RedadUnlockingConfig>& UnlockingConfig() const { return _UnlockingConfig; }

private:
    Ref<RedadUnlockingConfig> _UnlockingConfig;
};

}  // namespace Entities
