#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"

namespace Korrin {
class IRewardInstance;
}

namespace Entities {

class ChallengeLevelModule;
class LevelAggregativeStats;
class RunInstance;

/// The level is ready, for a new run or a resumed one.
struct RunStartedEvent {
    Ref<RunInstance> Run;
    std::vector<Ref<ARedadDefinition<>>> Loadout;
};

/// The run has its result, and its reward has been claimed.
struct RunEndedEvent {
    Ref<RunInstance> Run;
    std::vector<Ref<ARedadDefinition<>>> Loadout;
    Ref<IRewardInstance> Reward;
    int AchievedStars = 0;
    std::string Revive;
    std::string SkillChoiceTakeAll;
    std::string BonusBs;  ///< The magic button's and the drone's results, those given, joined by ",".
    Ref<LevelAggregativeStats> Stats;
};

/// A paid challenge attempt has started.
struct ChallengeRunStartedEvent {
    Weak<ChallengeLevelModule> Module;
};

/// A video has doubled a run's reward.
struct EventStageRewardsDoubled {};

}  // namespace Entities
