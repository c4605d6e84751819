#include "Entities/Level/Statistics/LevelAnalyticsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LevelAnalyticsController, ABaseService) {
    FIELD(_LevelSceneHandler).Required();
}

void LevelAnalyticsController::OnWake() {
    _levelStats = New<LevelAggregativeStats>();
    _currentWaveStats = New<WaveAgregativeStats>();
    AService::OnWake();
    AGame::Service<LevelManager>()->RedadDamageDealtSignal.AddListener(this,
                                                                       &LevelAnalyticsController::TrackRedadDamage);
}

void LevelAnalyticsController::Initialize(RunInstance& run) {
    _run = &run;
    _levelStats = New<LevelAggregativeStats>();
    _currentWaveStats = New<WaveAgregativeStats>();
    _waveIndex = run.WaveIndex();
    run.WaveStarted.AddListener(this, &LevelAnalyticsController::OnWaveStarted);
    run.WaveEnded.AddListener(this, &LevelAnalyticsController::TrackWaveCompleted);
}

void LevelAnalyticsController::TrackWaveStarted(RunInstance& run, int waveIndex) {
    _run = &run;
    _waveIndex = waveIndex;
    _currentWaveStats = New<WaveAgregativeStats>();
}

// Each wave keeps its own damage, so that the current-wave tab and each completed wave's statistics hold that wave
// alone. A wave is announced more than once as it begins.
void LevelAnalyticsController::OnWaveStarted(int waveIndex) {
    if (std::exchange(_waveIndex, waveIndex) != waveIndex) _currentWaveStats = New<WaveAgregativeStats>();
}

void LevelAnalyticsController::TrackWaveCompleted(int waveIndex, WaveResultType waveResult) {
    _currentWaveStats->EquippedTowers.clear();
    for (const RedadController* tower : _LevelSceneHandler->GetGridController()->CurrentTowers()) {
        _currentWaveStats->EquippedTowers.push_back(
            {&tower->Definition(), tower->GetRedadInstance().NumActiveSkillUpgrades()});
    }
    AGame::GlobalEventAggregator().Trigger(WaveCompletedEvent{_run, waveIndex, waveResult, _currentWaveStats});
    _levelStats->AddWaveStats(_currentWaveStats);
}

void LevelAnalyticsController::TrackRedadDamage(ARedadDefinition& redad, float damage) {
    _currentWaveStats->AddRedadDamageDealt(redad, damage);
    _levelStats->AddRedadDamageDealt(redad, damage);
    RedadDamageUpdated.Dispatch(redad, damage);
}

}  // namespace Entities
