/*
 * Bounds a quest category's period by a season's end. FindRunningSeason decides both overrides:
 * with a running season, a reset takes the base class's path, which clears and then calls
 * RestartTimer here; without one it clears and starts no period. Start-up in the base class can
 * already reset, so a season to be served has to be set before that for the first period to follow
 * it.
 */
#include "Entities/Quests/SeasonalityTimedQuestCategory.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(SeasonalityTimedQuestCategoryDefinition, ATimedQuestCategoryDefinition) {
    type.JsonName("qcat_seasonality");
    FIELD(_SeasonID).Json("seasonalityId");
}

namespace {

bool IsRunning(const SeasonInstance& season) {
    // The end itself no longer counts, so the time left is above zero, as StartPeriod needs.
    return season.CurrentState() == SeasonState::InProgress && TimerUtils::UtcNow() < season.EndDate();
}

}  // namespace

SeasonInstance* SeasonalityTimedQuestCategoryDefinition::FindRunningSeason() const {
    // A served season that is not running gives null at once; another season of the same ID does
    // not step in for it.
    if (SeasonInstance* served = _servedSeason.Get()) return IsRunning(*served) ? served : nullptr;
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    if (!seasons || !_SeasonID) return nullptr;
    return seasons->TryGetSeason([this](const SeasonInstance& season) {
        return SameSeason(season.ID().Get(), _SeasonID.Get()) && IsRunning(season);
    });
}

void SeasonalityTimedQuestCategoryDefinition::RestartTimer() {
    const SeasonInstance* season = FindRunningSeason();
    if (!season) return;
    StartPeriod(season->EndDate() - TimerUtils::UtcNow());
}

void SeasonalityTimedQuestCategoryDefinition::ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy) {
    if (FindRunningSeason()) return ATimedQuestCategoryDefinition::ResetQuests(clearingStrategy);
    // Listeners hear of the reset while the quests still stand; the caller's strategy wins over
    // the authored one.
    QuestsWillResetSignal.Dispatch();
    ApplyClearingStrategy(clearingStrategy.value_or(_ClearingStrategy));
}

void SeasonalityTimedQuestCategoryDefinition::Shutdown() {
    if (Data()) UnRegisterQuests(GetCurrentQuests());
    if (IsInitialized()) TerminateInternal();
}

void SeasonalityTimedQuestCategoryDefinition::PlayModeEnded() {
    _servedSeason = nullptr;
    ATimedQuestCategoryDefinition::PlayModeEnded();
}

}  // namespace Entities
