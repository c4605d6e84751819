#pragma once

#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// A record with a weight.
struct RollTableRecord : GeneratorRecord {
    REFLECTED_STRUCT(RollTableRecord);

    RollTableRecord() = default;
    explicit RollTableRecord(Ref<ARewardPreset> preset) : GeneratorRecord(std::move(preset)) {}

    bool IsEmpty() const { return !RewardPreset(); }
    float Frequency() const { return _Frequency; }

private:
    float _Frequency = 1;
};

/// A generator of which one record pays, drawn by weight.
class RollTableDefinition final : public ARecordRewardGenerator<RollTableRecord> {
    REFLECTED(RollTableDefinition);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    /// With adaptive weights the rewards come grouped by record, and are not simplified.
    RewardList TryGenerateRewards(int count, bool simplify, const GeneratorContext& context) override;
    /// Of each record, in order, appended to `destList`; all 0 when there is no weight at all.
    std::vector<float> CalculateProbabilities(std::vector<float> destList = {}) const;

private:
    std::vector<float> Frequencies() const;

    bool _UseAdaptiveWeights = false;  ///< Keeps the rolls of one batch close to their expected shares.
    float _SkewnessCoefficient = 0;    ///< How strongly; 0 is not at all.
};

/// Lets saves refer to generators. An id that none bears reads as an empty roll table, which gives nothing.
class RewardGeneratorDefinitionsTranslator final
    : public ADefinitionsTranslator<ARewardGenerator, RewardGeneratorDefinitionsTranslator, RollTableDefinition> {
    REFLECTED(RewardGeneratorDefinitionsTranslator);
};

}  // namespace Korrin
