/*
 * Reports campaign progress to analytics: a claimed star chest as an event, and the number of
 * completed stages as a user property. Claims are listened for at once, progress only when the
 * world service is ready. The Param helpers return the event they were given by reference, so
 * calls can be chained.
 */
#include "Entities/WorldProgress/WorldProgressAnalytics.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

AnalyticsEvent& WorldProgressAnalyticsExtensions::ParamRunUniqueID(AnalyticsEvent& event, std::string id) {
    return event.Param(PARAM_RUN_UID, std::move(id));
}

AnalyticsEvent& WorldProgressAnalyticsExtensions::ParamRunNumber(AnalyticsEvent& event, int runNumber) {
    return event.Param(PARAM_RUN_NUMBER, runNumber);
}

AnalyticsEvent& WorldProgressAnalyticsExtensions::ParamStageNumber(AnalyticsEvent& event, int stageNumber) {
    return event.Param(PARAM_STAGE_NUMBER, stageNumber);
}

REFLECT(WorldProgressAnalyticsModule, AAnalyticsModule) {}

void WorldProgressAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&WorldProgressAnalyticsModule::OnStarChestClaimed);
    // The manager beside it has yet to load.
    AGame::AddOnServiceCallback<WorldManager>({this, &WorldProgressAnalyticsModule::OnWorldReady});
}

void WorldProgressAnalyticsModule::OnWorldReady(Weak<WorldManager> world) {
    RegisterSignalListener(*world, world->WorldProgressChangedSignal, &WorldProgressAnalyticsModule::OnProgressChanged);
}

void WorldProgressAnalyticsModule::OnStarChestClaimed(const EventStarChestClaimed& claim) {
    WorldProgressAnalyticsExtensions::ParamStageNumber(LogEvent(EVENT_STAR_CHEST_CLAIMED), claim.StageNumber)
        .Param("star_number", claim.StarNumber);
}

void WorldProgressAnalyticsModule::OnProgressChanged() {
    // The highest index counts from 0 and is -1 before the first victory, so adding one gives a
    // count: -1 becomes 0 and 4 becomes 5.
    const int completed = AGame::Service<WorldManager>()->HighestStageIndexCompleted() + 1;
    Analytics()->SetUserProperty(USER_PROP_MAX_STAGE, std::to_string(completed));
}

}  // namespace Entities
