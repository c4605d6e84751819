#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// The profile level that unlocks one tower.
struct RedadUnlockConfig {
    REFLECTED_STRUCT(RedadUnlockConfig);

    RedadUnlockConfig() = default;
    RedadUnlockConfig(int profileLevel, Ref<ARedadDefinition<>> redadDefinition)
        : _ProfileLevel(profileLevel), _RedadDefinition(std::move(redadDefinition)) {}

    int ProfileLevel() const { return _ProfileLevel; }
    const Ref<ARedadDefinition<>>& RedadDefinition() const { return _RedadDefinition; }

    /// An entry stands for its tower, whatever its level.
    bool operator==(const RedadUnlockConfig& other) const { return _RedadDefinition == other._RedadDefinition; }
    size_t GetHashCode() const {
        return _RedadDefinition ? std::hash<const ARedadDefinition<>*>()(_RedadDefinition.Get()) : 0;
    }

private:
    int _ProfileLevel = 0;
    Ref<ARedadDefinition<>> _RedadDefinition;
};

/// When towers unlock. One that is not listed is there from the start.
class RedadUnlockingConfig final : public Asset {
    REFLECTED(RedadUnlockingConfig);

public:
    std::optional<int> TryGetProfileLevelForRedad(const ARedadDefinition<>& redad) const;
    std::vector<Ref<ARedadDefinition<>>> GetTowersUnlockedAtLevel(int profileLevel) const;

private:
    std::vector<RedadUnlockConfig> _RedadUnlockConfigs;
};

/// All towers.
class RedadDefinitionsTranslator final
    : public ADefinitionsTranslator<ARedadDefinition<>, RedadDefinitionsTranslator, CoinRedadDefinition> {
    REFLECTED(RedadDefinitionsTranslator);

public:
    const Ref<RedadUnlockingConfig>& UnlockingConfig() const { return _UnlockingConfig; }

private:
    Ref<RedadUnlockingConfig> _UnlockingConfig;
};

}  // namespace Entities
