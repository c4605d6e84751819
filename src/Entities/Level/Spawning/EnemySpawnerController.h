#pragma once

#include "Engine/Scene/CopyStock.h"
#include "Entities/Level/Flow/WavePreset.h"

namespace Korrin::inline Utils::inline Helpers::inline Random {
class IRandom;
}

namespace Entities {

class ALevelContext;
class ASpawnPointController;
class EnemyClassDefinition;
class EnemyController;
class EnemyDefinition;
class RunInstance;

/// Turns waves into enemies, and keeps the run's list of them.
class EnemySpawnerController final : public Component {
    REFLECTED(EnemySpawnerController);

public:
    /// How many of a group each of its releases holds. `seeded` decides which stay empty.
    static std::vector<int> Distribute(const EnemyDispersion& group, float tick, IRandom& seeded);

    /// The seed of the source that spreads a run's groups: a stage's index, so that a stage's groups spread the same
    /// way on every play; -1 for a challenge, whose floors share it; 0 for any other run.
    static int SpreadSeed(const ALevelContext* context);

    /// The most enemies that one release of the group can hold, or about that for a group spread at random.
    static int LargestRelease(const EnemyDispersion& group, float tick);

    /// Copies the enemies of the run's wave and the next ahead, as many of each as a release of one group takes, so
    /// that a release wakes copies instead of making them. Each wave then has the stock made ready for the next,
    /// and a release's copies made again, one enemy a frame.
    void StockUp(const RunInstance& run);
    /// Lets the copies go once the battle is over.
    void ReleaseStock() { _stock.Keep({}); }
    const CopyStock& Stock() const { return _stock; }

    /// Lasts as long as the wave's longest group, and at least for its duration.
    Task<> SpawnWave(Ref<RunInstance> run, Ref<WavePreset> wave, CancellationToken token);
    Task<> WaitForAllEnemiesToDie(Ref<RunInstance> run, CancellationToken token);

    // Without a rank an enemy has the default one. A definition without a template is logged, and gives null.
    EnemyController* SpawnEnemy(RunInstance& run, EnemyDefinition& definition, const Vector3& position,
                                Ref<EnemyClassDefinition> spawnRank, bool playSpawnAnimation);
    EnemyController* SpawnEnemy(RunInstance& run, EnemyDefinition& definition, ASpawnPointController& spawnPoints,
                                Ref<EnemyClassDefinition> spawnRank, std::vector<int>& spawnPointsUsed, bool inLine,
                                bool playSpawnAnimation);
    void ClearSpawnedEnemies();

    const Ref<WavePreset>& CurrentWave() const { return _currentWave; }
    /// Enemies can be targeted once they have come nearer than this z.
    float EnemiesSetTargetableBound() const { return _EnemiesSetTargetableBound; }

    Signal<EnemyController&, EnemyClassDefinition*> EnemySpawnedSignal;
    Signal<EnemyController&> EnemyDiedSignal;
    Signal<EnemyController&> EnemyTerminatedSignal;
    Signal<> AllEnemiesDiedSignal;

private:
    EnemyController* CreateEnemyInstance(RunInstance& run, EnemyDefinition& definition, const Vector3& position,
                                         Ref<EnemyClassDefinition> spawnRank, bool playSpawnAnimation);
    Task<> SpawnEnemyGroup(Ref<RunInstance> run, EnemyDispersion group, Ref<EnemyDefinition> definition,
                           CancellationToken token);
    CopyStock::Counts CountsFor(const RunInstance& run) const;
    void OnWake() override;
    void OnFrameUpdate() override;
    Task<> ShowWarning(Ref<EnemyWarningUIController> warningTemplate);
    void Remove(EnemyController& enemy, Signal<EnemyController&>& signal);

    Weak<ASpawnPointController> _SpawnPointController;
    Weak<SceneObject> _SpawnRoot;
    float _EnemiesSetTargetableBound = 0;
    Weak<SceneObject> _EnemyWarningParent;

    CopyStock _stock;
    Ref<WavePreset> _currentWave;
    bool _isSpawning = false;
};

}  // namespace Entities
