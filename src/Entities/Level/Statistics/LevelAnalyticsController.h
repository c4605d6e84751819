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
    /// Starts afresh for that run.
    void Initialize(RunInstance& run);

    LevelAggregativeStats& GetLevelAggregativeStats() const { return *_levelStats; }
    WaveAgregativeStats& CurrentWaveStats() const { return *_currentWaveStats; }

    /// The battle begins: a fresh wave.
    void TrackWaveStarted(RunInstance& run, int waveIndex);
    /// Told by the run when it sets the wave's result.
    void TrackWaveCompleted(RunInstance& run, int waveIndex, WaveResultType waveResult);
    void TrackRedadDamage(ARedadDefinition<>& redad, float damage);

    Signal<ARedadDefinition<>&, float> RedadDamageUpdated;

private:
    void OnWake() override;

    Weak<LevelSceneHandler> _LevelSceneHandler;

    Ref<LevelAggregativeStats> _levelStats;
    Ref<WaveAgregativeStats> _currentWaveStats;
};

}  // namespace Entities
