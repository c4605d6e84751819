#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Entities {

class AStageDefinition;
class NormalizedScalingPresetSO;

/// The experience that each level of a run needs: a few given values, then shares of all that the stage can pay.
class InGameLevelDefinition final : public SavedDefinition {
    REFLECTED(InGameLevelDefinition);

public:
    int MaximalLevel() const { return _MaximalLevel; }
    CurrencyAmount GetRequiredXpForLevel(int levelIndex, int maximumXpPool) const;
    /// Logs the requirements on that stage, for whoever balances it.
    void TestXpDistribution(const AStageDefinition& stage) const;

private:
    double ComputeRequirement(int levelIndex, int maximumXpPool) const;

    int _MaximalLevel = 20;
    Ref<CurrencyDefinitionInt> _CurrencyDefinition;
    std::vector<int> _FirstDefaultValues;
    int _XpRoundValue = 50;  ///< Computed requirements are multiples of it, if it is above 0.
    Ref<NormalizedScalingPresetSO> _ScalingPreset;
    float _IgnoredMaxXp = 0.05f;  ///< The share of the stage's experience that no level asks for.
};

}  // namespace Entities
