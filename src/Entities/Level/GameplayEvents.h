#pragma once

#include "Engine/Core/Ref.h"
#include "Entities/Prelude.h"

namespace Entities {

class ASkillInstance;

/// What a battle announces on the global event aggregator.
namespace GameplayEvents {

struct SkillChoiceOpenedEvent {};

struct SkillChoiceSelectedEvent {
    Ref<ASkillInstance> SkillInstance;
};

struct VictoryEvent {};
struct DefeatEvent {};
struct TalkingEvent {};

struct ChallengeFloorCompletedEvent {
    int StageIndex = 0;
    int MaxReachedStageIndex = 0;
};

}  // namespace GameplayEvents

}  // namespace Entities
