#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"

namespace Entities {

/// How a run went, for the generator of its reward. The tier is the index of its stage or floor.
class RunRewardContext final : public TieredBundleGeneratorContext {
public:
    RunRewardContext(int tier, RunResultType runResult, float percentageCompleted, float elapsedTime,
                     int newChallengeStagesCompleted = 0)
        : TieredBundleGeneratorContext(tier),
          RunResult(runResult),
          PercentageCompleted(percentageCompleted),
          ElapsedTime(elapsedTime),
          NewChallengeStagesCompleted(newChallengeStagesCompleted) {}

    RunResultType RunResult;
    float PercentageCompleted;  ///< 0 to 1.
    float ElapsedTime;          ///< Seconds.
    int NewChallengeStagesCompleted;
};

/// Scales a run's currencies, tower materials and gems by how the run went. Any other context leaves the reward alone.
class ARewardsMultiplier : public ARewardModifier {
protected:
    /// In place. Currencies and gems round to nearest, materials up.
    static void MultiplyReward(const Ref<IRewardInstance>& reward, float multiplier);
};

/// By the share of the waves that were played; a near miss pays in full.
class RunPercentageRewardModifier final : public ARewardsMultiplier {
    REFLECTED(RunPercentageRewardModifier);

public:
    static constexpr float FULL_REWARD_FROM_PCT = 0.85f;

    std::string ToString() const override { return "Run Percentage Multiplier"; }
    void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const override;
};

/// By the share of a challenge attempt that was played.
class ChallengeAttemptPercentageRewardModifier final : public ARewardsMultiplier {
    REFLECTED(ChallengeAttemptPercentageRewardModifier);

public:
    std::string ToString() const override { return "Challenge Attempt Percentage Multiplier"; }
    void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const override;
};

/// Once for each floor that was passed for the first time.
class ChallengeNewStagesCompletedRewardModifier final : public ARewardsMultiplier {
    REFLECTED(ChallengeNewStagesCompletedRewardModifier);

public:
    std::string ToString() const override { return "Challenge New Stages Multiplier"; }
    void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const override;
};

}  // namespace Entities
