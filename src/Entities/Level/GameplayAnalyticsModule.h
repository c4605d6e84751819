/*
 * Declares the module that listens for a run's start and end and reports each as one analytics
 * event, along with the names those events and their parameters go by. RegisterListeners has to
 * run before a run starts, or its start goes unreported.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

struct RunEndedEvent;
struct RunStartedEvent;

/// Reports the start and the end of every run.
class GameplayAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(GameplayAnalyticsModule);

public:
    // Reports are keyed by these strings, so changing one separates new data from old.
    static constexpr const char* EVENT_RUN_STARTED = "run_started";
    static constexpr const char* EVENT_RUN_ENDED = "run_ended";
    static constexpr const char* PARAM_RUN_UID = "run_uid";
    static constexpr const char* PARAM_RUN_NUMBER = "run_number";
    static constexpr const char* PARAM_STAGE_NUMBER = "stage_number";
    static constexpr const char* PARAM_GAME_MODE = "game_mode";
    static constexpr const char* PARAM_STAGE_GROUP = "stage_group";
    // Sent only for a challenge.
    static constexpr const char* PARAM_STAGE_INDEX_WITHIN_ATTEMPT = "attempt_stage_index";
    static constexpr const char* PARAM_LOADOUT = "loadout";
    static constexpr const char* PARAM_SKILLS = "skills";
    static constexpr const char* PARAM_STARS = "stars";
    // Each tower with its number of active upgrades.
    static constexpr const char* PARAM_TOWERS_SPAWNED = "towers_spawned";
    static constexpr const char* PARAM_HEALTH_FRACTION = "health_fraction";
    static constexpr const char* PARAM_MAX_WAVE_STARTED = "max_wave_started";
    static constexpr const char* PARAM_REVIVE = "revive";
    static constexpr const char* PARAM_SKILLCHOICE_TAKEALL = "skillchoice_takeall";
    static constexpr const char* PARAM_BONUS_BS = "bonus_bs";

    /// The base module's listeners, then the run's start and end.
    void RegisterListeners() override;

private:
    // Both handlers dereference the event's run and its level context, so neither may be null.
    void OnRunStarted(const RunStartedEvent& started);
    void OnRunEnded(const RunEndedEvent& ended);
};

}  // namespace Entities
