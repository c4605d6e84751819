#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Level/Statistics/AggregativeStats.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

class LevelSceneHandler;
class RunInstance;

/// A wave has its result.
struct WaveCompletedEvent {
    Ref<RunInstance> Run;
    int WaveIndex = 0;
    WaveResultType Result = WaveResultType::Undefined;
    Ref<WaveAgregativeStats> Stats;
};

/// Keeps the statistics of the run in the level's scene. Nothing is saved.
class LevelAnalyticsController final : public AService<LevelAnalyticsController> {
    REFLECTED(LevelAnalyticsController);

public:
    /// Starts afresh, and follows that run's waves.
    void Initialize(RunInstance& run);

    LevelAggregativeStats& GetLevelAggregativeStats() const { return *_levelStats; }
    WaveAgregativeStats& CurrentWaveStats() const { return *_currentWaveStats; }

    /// The battle begins: a fresh wave.
    void TrackWaveStarted(RunInstance& run, int waveIndex);
    /// The run has set the wave's result.
    void TrackWaveCompleted(RunInstance& run, int waveIndex, WaveResultType waveResult);
    void TrackRedadDamage(ARedadDefinition& redad, float damage);

    Signal<ARedadDefinition&, float> RedadDamageUpdated;

private:
    void OnWake() override;
    void OnWaveEnded(int waveIndex, WaveResultType waveResult) { TrackWaveCompleted(*_run, waveIndex, waveResult); }

    Weak<LevelSceneHandler> _LevelSceneHandler;

    Weak<RunInstance> _run;
    Ref<LevelAggregativeStats> _levelStats;
    Ref<WaveAgregativeStats> _currentWaveStats;
};

}  // namespace Entities
