/*
 * Gathers a run's statistics in two records, one for the current wave and one for the whole run. A
 * hit is added to both and then signalled. A completed wave has its towers noted, is announced
 * through the global event aggregator and joins the run's list.
 */
#include "Entities/Level/Statistics/LevelAnalyticsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LevelAnalyticsController, ABaseService<>) {
    FIELD(_LevelSceneHandler).Required();
}

void LevelAnalyticsController::OnWake() {
    // Both records exist before the base class wakes, because the getters dereference them without
    // a test.
    _levelStats = New<LevelAggregativeStats>();
    _currentWaveStats = New<WaveAgregativeStats>();
    AService::OnWake();
}

void LevelAnalyticsController::Initialize(RunInstance& run) {
    _levelStats = New<LevelAggregativeStats>();
    _currentWaveStats = New<WaveAgregativeStats>();
}

// Only the battle's entry starts a fresh wave: within one battle the current wave's statistics gather every wave since
// it began, and each completed wave adds that same record to the run's list.
void LevelAnalyticsController::TrackWaveStarted(RunInstance& run, int) {
    _currentWaveStats = New<WaveAgregativeStats>();
}

void LevelAnalyticsController::TrackWaveCompleted(RunInstance& run, int waveIndex, WaveResultType waveResult) {
    // The same record can be completed more than once in a battle, so the towers are listed afresh
    // instead of piling up.
    _currentWaveStats->EquippedTowers.clear();
    for (const RedadController* tower : _LevelSceneHandler->GetGridController()->CurrentTowers()) {
        _currentWaveStats->EquippedTowers.push_back(
            {&tower->Definition(), tower->GetRedadInstance().NumActiveSkillUpgrades()});
    }
    // Triggered before the record is added, so a listener called from here finds the run's list
    // without this entry.
    AGame::GlobalEventAggregator().Trigger(WaveCompletedEvent{&run, waveIndex, waveResult, _currentWaveStats});
    _levelStats->AddWaveStats(_currentWaveStats);
}

void LevelAnalyticsController::TrackRedadDamage(ARedadDefinition<>& redad, float damage) {
    _currentWaveStats->AddRedadDamageDealt(redad, damage);
    _levelStats->AddRedadDamageDealt(redad, damage);
    // Comes last, so a listener that reads either sum finds this hit included.
    RedadDamageUpdated.Dispatch(redad, damage);
}

}  // namespace Entities
