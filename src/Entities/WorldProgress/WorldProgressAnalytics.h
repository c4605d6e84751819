#pragma once

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Korrin {
class AnalyticsEvent;
}  // namespace Korrin

namespace Entities {

class WorldManager;

struct EventStarChestClaimed;

/// So that every event names a run and its stage in the same way.
namespace WorldProgressAnalyticsExtensions {

inline constexpr const char* PARAM_RUN_UID = "run_uid";
inline constexpr const char* PARAM_RUN_NUMBER = "run_number";
inline constexpr const char* PARAM_STAGE_NUMBER = "stage_number";
inline constexpr const char* PARAM_START_STAGE_NUMBER = PARAM_STAGE_NUMBER;

AnalyticsEvent& ParamRunUniqueID(AnalyticsEvent& event, std::string id);
AnalyticsEvent& ParamRunNumber(AnalyticsEvent& event, int runNumber);
AnalyticsEvent& ParamStageNumber(AnalyticsEvent& event, int stageNumber);

}  // namespace WorldProgressAnalyticsExtensions

/// Reports each claimed star chest, and how far the player has come.
class WorldProgressAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(WorldProgressAnalyticsModule);

public:
    static constexpr const char* EVENT_STAR_CHEST_CLAIMED = "star_chest_claimed";
    static constexpr const char* USER_PROP_MAX_STAGE = "max_stage";

private:
    void RegisterListeners() override;
    void OnWorldReady(Weak<WorldManager> world);
    void OnStarChestClaimed(const EventStarChestClaimed& claim);
    void OnProgressChanged();
};

}  // namespace Entities
