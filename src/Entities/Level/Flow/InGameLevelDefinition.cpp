/*
 * Works out how much experience each level of a run asks for. The first levels take authored
 * values; each later one asks for the last authored value plus a weighted share of what the
 * stage's experience leaves over, with the weights read from a scaling preset.
 */
#include "Entities/Level/Flow/InGameLevelDefinition.h"

#include <numeric>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/Flow/NormalizedScalingPresets.h"
#include "Entities/WorldProgress/StageDefinitions.h"

namespace Entities {

REFLECT(InGameLevelDefinition, SavedDefinition) {
    FIELD(_MaximalLevel).Json("MaxLevel");
    FIELD(_CurrencyDefinition).Json("CurrDef").Required();
    FIELD(_FirstDefaultValues).Json("DefVals");
    FIELD(_XpRoundValue).Json("XpRoundVal");
    FIELD(_ScalingPreset).Json("ScalingPreset");
    FIELD(_IgnoredMaxXp).Json("IgnoredMaxXp").Min(0).Max(1);
}

CurrencyAmount InGameLevelDefinition::GetRequiredXpForLevel(int levelIndex, int maximumXpPool) const {
    return {_CurrencyDefinition, ComputeRequirement(levelIndex, maximumXpPool)};
}

double InGameLevelDefinition::ComputeRequirement(int levelIndex, int maximumXpPool) const {
    const auto given = static_cast<int>(_FirstDefaultValues.size());
    if (levelIndex < 0) return 0;
    if (levelIndex < given) return _FirstDefaultValues[levelIndex];
    const int computed = _MaximalLevel - given;
    if (!_ScalingPreset || computed <= 0) return 0;

    const double pool = Math::Round(maximumXpPool - static_cast<double>(_IgnoredMaxXp) * maximumXpPool);
    const double least = given > 0 ? _FirstDefaultValues.back() : 0;
    const double spent = std::accumulate(_FirstDefaultValues.begin(), _FirstDefaultValues.end(), 0.0);
    // With a pool of 1000, 0.05 ignored, given values 50 and 100 and four levels, 950 - 150 - 2 *
    // 100 leaves 600 to share. Weights of 0.25 and 0.75 then make the last two levels 250 and 550,
    // and all four add up to 950. A pool too small for this shares nothing, and each computed
    // level asks for the least.
    const double toShare = std::max(0.0, pool - spent - computed * least);

    const auto weightOf = [&](int step) -> double {
        // A single computed level would divide by zero below; with weight 0 it asks for the least
        // alone.
        if (computed == 1) return 0;
        return std::max(0.0f, _ScalingPreset->Evaluate(static_cast<float>(step) / static_cast<float>(computed - 1)));
    };
    double weights = 0;
    for (int step = 0; step < computed; ++step) weights += weightOf(step);

    const double required = least + (weights > 0 ? Math::Round(weightOf(levelIndex - given) / weights * toShare) : 0);
    // Rounding goes to the nearest multiple, up or down: with 50, 260 becomes 250 and 280 becomes
    // 300. The sum over the levels can therefore differ a little from the pool.
    return _XpRoundValue > 0 ? Math::Round(required / _XpRoundValue) * _XpRoundValue : required;
}

void InGameLevelDefinition::TestXpDistribution(const AStageDefinition& stage) const {
    const int pool = stage.Flow()->GetTotalXp(stage.UnitPresets());
    int64_t total = 0;
    for (int level = 0; level < _MaximalLevel; ++level) {
        const int required = GetRequiredXpForLevel(level, pool).Value();
        Log::Info("Level {}: {}", level, required);
        total += required;
    }
    Log::Info("Total XP: {}", total);
}

}  // namespace Entities
