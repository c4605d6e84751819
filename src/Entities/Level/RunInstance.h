#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

namespace Korrin {
class IRewardInstance;
}

namespace Entities {

class ALevelContext;
class ALevelDifficultyScaling;
class ASkillInstance;
class ChallengeLevelContext;
class EnemyController;
class Grid;
class PlayerController;
class RedadController;
class RedadInstance;
class StageInstance;
class StageModeWrapper;
class WavePreset;

/// The record of one run: what it plays, what the player has built, its counters and its outcome. It can be written
/// like any save node, but only the level service holds it, so it does not outlive the application.
class RunInstance final : public APersistentSaveNode {
    REFLECTED(RunInstance);

public:
    static constexpr int MAX_STARS = 3;
    static constexpr int MaxGridWidth = 5;
    static constexpr int MaxGridHeight = 1;
    static constexpr int ENDLESS = -1;  ///< The wave count of a flow that never runs out.

    explicit RunInstance(Ref<ALevelContext> levelContext = nullptr);

    /// On every load of the level, so a resumed run gets a new index and id too.
    void Initialize(PlayerController& player);
    /// A fresh id from the player, when tracking began and now.
    void GenerateID();
    const std::string& ID() const { return _id; }
    int Index() const { return _index; }
    int RunNumber() const { return _index + 1; }

    // What it plays.
    const Ref<ALevelContext>& LevelContext() const { return _levelContext; }
    Ref<StageInstance> Stage() const;
    /// The progress of the stage in the mode being played; null unless this is a stage run.
    Ref<StageModeWrapper> StageMode() const;
    bool IsStageCleared() const;
    bool IsHardMode() const;
    /// A cleared stage, a challenge floor or a hard stage.
    bool CanSpeedupTime() const;
    int UsedSpeedUpIndex() const;
    void SetUsedSpeedUpIndex(int index);

    // Waves.
    int WaveIndex() const;
    int WaveCount() const;
    bool IsInLastWave() const { return WaveCount() != ENDLESS && WaveIndex() >= WaveCount() - 1; }
    bool IsLastWaveOver() const { return WaveCount() != ENDLESS && WaveIndex() >= WaveCount(); }
    Ref<WavePreset> GetCurrentWave() const;
    void SetWaveResult(WaveResultType waveResult);
    bool TrySetWaveCheat(int waveIndex);

    // What the player has built.
    const Ref<Grid>& GetGrid() const { return _grid; }
    const std::vector<Ref<RedadInstance>>& GridTowers() const { return _gridTowers; }
    const std::vector<Ref<RedadInstance>>& DepotTowers() const { return _depotTowers; }
    const std::vector<Ref<ASkillInstance>>& CurrentSkills() const { return _currentSkills; }
    void SetGridTowers(const std::vector<Weak<RedadController>>& towers);
    void SetDepotTowers(const std::vector<Weak<RedadController>>& towers);
    void SetCurrentSkills(std::vector<Ref<ASkillInstance>> skills);

    // Who is on the field.
    const Weak<PlayerController>& Player() const { return _player; }
    /// The live list: an attack may add to it and take from it, so copy it before a loop that attacks.
    const std::vector<Ref<EnemyController>>& Enemies() const { return _enemies; }
    /// A copy of those that are alive and targetable. A search that runs every frame filters Enemies itself.
    std::vector<Ref<EnemyController>> TargetableEnemies() const;
    void AddEnemy(EnemyController& enemy);
    void RemoveEnemy(EnemyController& enemy);
    void ClearEnemies() { _enemies.clear(); }
    auto GetTargetByFilter(auto& owner, auto& resolver, const auto& filter) {
        return resolver.GetTargetByFilter(*this, owner, filter);
    }

    // Counters.
    int AdRerollCount() const { return _adRerollCount; }
    int FreeRerollCount() const { return _freeRerollCount; }
    int TotalRerollCount() const { return _adRerollCount + _freeRerollCount; }
    int PlayerInGameLevel() const { return _playerInGameLevel; }
    int PaidStoreCardCount() const { return _paidStoreCardCount; }
    float ElapsedTime() const { return _elapsedTime; }
    int ReviveCount() const { return _reviveCount; }
    void SetAdRerollCount(int count) { Store(_adRerollCount, count); }
    void SetFreeRerollCount(int count) { Store(_freeRerollCount, count); }
    void SetPlayerInGameLevel(int level) { Store(_playerInGameLevel, level); }
    void SetElapsedTime(float seconds) { Store(_elapsedTime, seconds); }
    void SetReviveCount(int count) { Store(_reviveCount, count); }

    // What analytics report of its encounters.
    const std::string& ReviveResult() const { return _reviveResult; }
    const std::string& DroneResult() const { return _droneResult; }
    const std::string& MagicButtonResult() const { return _magicButtonResult; }
    const std::string& SkillChoiceTakeAll() const { return _skillChoiceTakeAll; }
    void SetReviveResult(std::string result) { Store(_reviveResult, std::move(result)); }
    void SetMagicButtonResult(std::string result) { Store(_magicButtonResult, std::move(result)); }
    void AddDroneResult(bool killed);
    void AddSkillChoiceTakeAll(std::string_view source, std::string_view result);

    // The outcome.
    RunResultType Result() const { return _result; }
    bool IsWin() const { return _result == RunResultType::Win; }
    void Surrender();
    int EvaluateAchievedStars() const;
    /// An empty reward when what was played pays none.
    Ref<IRewardInstance> GenerateReward() const;
    void DispatchRunEndedEvent(Ref<IRewardInstance> reward);

    Signal<> SurrenderSignal;
    Signal<int> WaveStarted;

    float ArenaSize = 10;     ///< From the base to the line at which enemies become targetable.
    float ManualAimMinZ = 0;  ///< The nearest depth that manual aim may target.
    Ref<ALevelDifficultyScaling> LevelDifficultyScaling;

private:
    template <class T>
    void Store(T& field, T value) {
        field = std::move(value);
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    template <class Node>
    void ReplaceNodes(std::vector<Ref<Node>>& stored, std::vector<Ref<Node>> nodes);
    Ref<IRewardInstance> GenerateChallengeReward(const ChallengeLevelContext& context) const;
    void AdvanceWave();

    std::string _id;
    int _index = 0;
    Ref<StageInstance> _stage;  ///< Only records of the first format have one.
    Ref<ALevelContext> _levelContext;
    Ref<Grid> _grid;
    std::vector<Ref<RedadInstance>> _gridTowers;
    std::vector<Ref<RedadInstance>> _depotTowers;
    std::vector<Ref<ASkillInstance>> _currentSkills;
    int _adRerollCount = 0;
    int _freeRerollCount = 0;
    int _playerInGameLevel = 0;
    int _paidStoreCardCount = 0;
    float _elapsedTime = 0;
    int _reviveCount = 0;
    std::string _reviveResult;
    std::string _droneResult;
    std::string _magicButtonResult;
    std::string _skillChoiceTakeAll;

    RunResultType _result = RunResultType::Loss;
    Weak<PlayerController> _player;
    std::vector<Ref<EnemyController>> _enemies;
};

}  // namespace Entities
