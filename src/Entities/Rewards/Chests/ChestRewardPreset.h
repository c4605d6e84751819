#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"

namespace Entities {

class ChestDefinition;

/// Pays a chest, unopened.
class ChestRewardPreset final : public ARewardPreset {
    REFLECTED(ChestRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    bool ContainsReference(const ARewardGenerator& reference) const override;
    /// Every chest there is, for the list that authors choose from.
    static std::vector<Ref<ChestDefinition>> GetAllChestDefinitions();

private:
    Ref<ChestDefinition> _ChestDefinition;
    int _Amount = 1;
};

}  // namespace Entities
