#pragma once

#include "Entities/Level/States/ALevelState.h"

namespace Korrin {
class TweenAnimationController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class ChallengeLevelContext;
class EnemyController;
class EnemySpawnerController;
class ReviveConfig;
struct EventTakeAllSkillChoice;

/// The fight: it sends the waves one after another, and ends in victory, defeat or surrender.
class BattleLevelState final : public ALevelState {
    REFLECTED(BattleLevelState);

public:
    static constexpr std::string_view BATTLE_MUSIC_NAME = "mus_fight";

    LevelStateType StateType() const override { return LevelStateType::Battle; }
    void OnEnter() override;
    void OnExit() override;

    /// A suspended battle stands still and hears nothing, while time may go on. Requests nest.
    bool IsSuspended() const { return _suspendSemaphore > 0; }
    void SetSuspended(bool suspend);
    /// Stops the waves and counts the current one as finished; after the last, that wins.
    void SkipWaveByCheat();
    /// Builds the revive window ahead if the run may still be offered one, so that the wall's fall only opens it.
    Task<> PrepareReviveWindow() const;
    /// The battle's time, which the run keeps.
    float ElapsedTime() const;
    void SetElapsedTime(float seconds);
    using ALevelState::Initialize;
    /// The battle's time starts at 0, for a resumed run too.
    void Initialize() override;

private:
    void SetListening(bool listening);
    void SetFighting(bool fighting);

    Task<> RunWaves(CancellationToken token);
    Task<> RunClock(CancellationToken token);
    Task<> EndBattle(CancellationToken token);
    Task<> OnLevelLost(bool playAnimation, CancellationToken token);
    /// Revives are left and this is no challenge, whose floors are played without them.
    bool MayOfferRevive() const;
    Task<bool> OfferRevive();
    /// After a floor of a challenge attempt that is not its last, false otherwise.
    bool TryProceedToNextChallengeFloor();
    Task<> ProceedToNextChallengeFloor(Ref<RunInstance> run, Ref<ChallengeLevelContext> challenge);
    void RecordStageResult();

    void OnPlayerDied() { OnLevelLost(true, _battle.Token()); }
    void OnSurrender() { OnLevelLost(false, _battle.Token()); }
    void OnPlayerHealthChanged();
    void OnEnemyDied(EnemyController& enemy);
    void OnEnemyTerminated(EnemyController& enemy);
    void OnTakeAllSkillChoice(const EventTakeAllSkillChoice& event);

    Weak<EnemySpawnerController> _EnemySpawner;
    Ref<ReviveConfig> _ReviveConfig;
    Ref<WindowDefinition> _ReviveWindow;
    Weak<TweenAnimationController> _WinAnimation;  ///< Waited for, but started by whoever hears of the victory.
    Weak<TweenAnimationController> _LoseAnimation;

    CancellationSource _battle;  ///< Everything that the state has started.
    CancellationSource _waves;
    int _suspendSemaphore = 0;
};

}  // namespace Entities
