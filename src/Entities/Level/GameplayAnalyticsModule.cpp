/*
 * Builds the two analytics events of a run, one when it starts and one when it ends. Both handlers
 * log an event, let ParamsRun add what identifies the run and its loadout, and finish with
 * ParamsStage; the end adds towers, skills, rewards and the result between the two. The text
 * helpers pack lists into one string parameter each, with a colon after a tower's name, commas
 * between items and semicolons between groups of skills.
 */
#include "Entities/Level/GameplayAnalyticsModule.h"

#include <fmt/ranges.h>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/WorldProgress/WorldProgressAnalytics.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {

REFLECT(GameplayAnalyticsModule, AAnalyticsModule) {}

namespace {

// The value may be a number or an already joined list, which is how SkillsText puts several
// upgrades behind one tower.
std::string Entry(const ARedadDefinition<>& redad, const auto& value) {
    return fmt::format("{}:{}", redad.GetAnalyticsID().ToString(), value);
}

std::string Join(const std::vector<std::string>& entries, std::string_view separator = ",") {
    return fmt::to_string(fmt::join(entries, separator));
}

/// "Lantern:3,Mortar:1", with the roster levels.
std::string LoadoutText(const std::vector<Ref<ARedadDefinition<>>>& loadout) {
    std::vector<std::string> entries;
    // The level is read when the event is built, not when the loadout was chosen. Each entry is
    // dereferenced, so the list must hold no null.
    for (const Ref<ARedadDefinition<>>& redad : loadout) entries.push_back(Entry(*redad, redad->CurrentLoadoutLevel()));
    return Join(entries);
}

/// The same form, with the numbers of upgrades.
std::string TowersText(const RunInstance& run) {
    std::vector<std::string> entries;
    for (const Ref<RedadInstance>& tower : run.GridTowers()) {
        entries.push_back(Entry(*tower->Definition(), tower->NumActiveSkillUpgrades()));
    }
    return Join(entries);
}

/// "Lantern:Brighter,Fork;Mortar:Quicken"
std::string SkillsText(const RunInstance& run) {
    // Grouped by definition, so a tower is named once even if its upgrades were picked between
    // those of others.
    OrderedMap<const ARedadDefinition<>*, std::vector<std::string>> upgrades;
    for (const Ref<ASkillInstance>& skill : run.CurrentSkills()) {
        const auto upgrade = Cast<UpgradeRedadSkillInstance>(skill);
        // Skills that upgrade no tower are left out of the text.
        if (!upgrade || !upgrade->Redad()) continue;
        upgrades[upgrade->Redad().Get()].push_back(skill->Definition()->GetAnalyticsID().ToString());
    }
    std::vector<std::string> groups;
    for (const auto& [redad, skills] : upgrades) groups.push_back(Entry(*redad, Join(skills)));
    return Join(groups, ";");
}

// Shared by start and end, so that both events carry the same fields and can be matched by the
// run's ID. Returns the event it was given, for chaining.
AnalyticsEvent& ParamsRun(AnalyticsEvent& event, const RunInstance& run,
                          const std::vector<Ref<ARedadDefinition<>>>& loadout) {
    using Module = GameplayAnalyticsModule;
    // Reads from the inside out: the ID goes on first, and the number is added to the event that
    // call returns.
    WorldProgressAnalyticsExtensions::ParamRunNumber(
        WorldProgressAnalyticsExtensions::ParamRunUniqueID(event, run.ID()), run.RunNumber());
    return event.Param(Module::PARAM_GAME_MODE, run.LevelContext()->GameModeAnalyticsID())
        .Param(Module::PARAM_STAGE_GROUP, run.LevelContext()->StageGroupAnalyticsID())
        .Param(Module::PARAM_LOADOUT, LoadoutText(loadout));
}

/// Where the run stands: its stage's number and, in a challenge, its floor within the attempt.
AnalyticsEvent& ParamsStage(AnalyticsEvent& event, const ALevelContext& context) {
    WorldProgressAnalyticsExtensions::ParamStageNumber(event, context.StageNumber());
    // Other kinds of level have no attempt, so their events lack this parameter rather than carry
    // a 0.
    if (const auto* challenge = dynamic_cast<const ChallengeLevelContext*>(&context)) {
        event.Param(GameplayAnalyticsModule::PARAM_STAGE_INDEX_WITHIN_ATTEMPT,
                    challenge->CurrentStageIndexWithinAttempt());
    }
    return event;
}

}  // namespace

void GameplayAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&GameplayAnalyticsModule::OnRunStarted);
    RegisterEventHandler(&GameplayAnalyticsModule::OnRunEnded);
}

void GameplayAnalyticsModule::OnRunStarted(const RunStartedEvent& started) {
    // The logged event comes back by reference and is filled in afterwards, here and by
    // ParamsStage below.
    AnalyticsEvent& event = ParamsRun(LogEvent(EVENT_RUN_STARTED), *started.Run, started.Loadout).ParamTimeInGame();
    ParamsStage(event, *started.Run->LevelContext());
}

void GameplayAnalyticsModule::OnRunEnded(const RunEndedEvent& ended) {
    const RunInstance& run = *ended.Run;
    // The result goes out as the enum's number, so reordering its values would change the meaning
    // of reported data. Towers and skills are read from the run as it stands at the end, while the
    // loadout comes with the event.
    AnalyticsEvent& event = ParamsRun(LogEvent(EVENT_RUN_ENDED), run, ended.Loadout)
                                .Param(PARAM_TOWERS_SPAWNED, TowersText(run))
                                .Param(PARAM_SKILLS, SkillsText(run))
                                .Param(AnalyticsExtensions::PARAM_RESULT, static_cast<int>(run.Result()))
                                .Param(PARAM_SKILLCHOICE_TAKEALL, ended.SkillChoiceTakeAll)
                                .Param(PARAM_BONUS_BS, ended.BonusBs);
    RewardsAnalytics::ParamRewards(event, ended.Reward);
    // The wave index counts from 0 and the report from 1, so a run that ended at index 4 reports
    // 5.
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(event, ended.Reward)
        .Param(PARAM_REVIVE, ended.Revive)
        .Param(PARAM_STARS, ended.AchievedStars)
        .Param(PARAM_HEALTH_FRACTION, double{run.LevelContext()->RemainingPlayerHpPct})
        .Param(PARAM_MAX_WAVE_STARTED, run.WaveIndex() + 1)
        .ParamTimeInGame();
    ParamsStage(event, *run.LevelContext());
}

}  // namespace Entities
