/*
 * Runs a battle from its first wave to victory, defeat or surrender. OnEnter() starts one
 * coroutine for the waves and one for the clock, then connects the listeners, whose events can
 * lead to OnLevelLost(), while the end of the waves leads to EndBattle(). Both of these record the
 * stage's result before asking for the after-level state, unless a revival lets the battle go on
 * or a challenge has another floor. A counter of suspension requests decides whether listeners are
 * connected and units act, and RunWaves() waits on it before counting a wave.
 */
#include "Entities/Level/States/BattleLevelState.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/GameplayEvents.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Speed/BonusSpeedupManager.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/States/ReviveConfig.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Level/Views/RunDisplays.h"
#include "Entities/Level/Windows/ReviveWindowController.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/SkillEvents.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/PlaylistController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(BattleLevelState, ALevelState) {
    FIELD(_EnemySpawner).Required();
    FIELD(_ReviveConfig).Required();
    FIELD(_ReviveWindow).Required();
    // The two animations may be left unset; the code that plays or awaits them allows for null.
    FIELD(_WinAnimation);
    FIELD(_LoseAnimation);
}

namespace {

// Also the wait that takes the place of a wave whose preset is null.
constexpr float FIRST_WAVE_DELAY = 0.5f;
// Waited in real time, like DEFEAT_DELAY, so a stopped game cannot hold up the outcome.
constexpr float VICTORY_DELAY = 1;
constexpr float DEFEAT_DELAY = 0.1f;
constexpr float MUSIC_FADE_IN = 0.1f;
constexpr float MUSIC_FADE_OUT = 1;

/// A stopped game would never finish it.
Wait WhilePlaying(const Weak<TweenAnimationController>& animation, CancellationToken token) {
    // A missing animation makes the condition false at once, so leaving one unset costs no wait.
    return While([animation] { return animation && animation->IsPlaying() && Time::TimeScale() > 0; }, token);
}

Task<> Celebrate(Weak<UnitAnimator> animator) {
    co_await animator->PlayAnimation(UnitAnimation::Victory);
    // Checked again after the wait, because the tower may have gone while its animation played.
    if (animator) animator->StartAnimation(UnitAnimation::IdleRotate, {});
}

void DrainBonusSpeedup() {
    const auto bonus = AGame::Service<BonusSpeedupManager>();
    if (!bonus || !bonus->IsBonusSpeedupActive() || !AGame::Service<TimeScaleManager>()->IsTimeRunning()) return;
    // Unscaled time makes the bonus run out in real seconds: at double game speed, one real second
    // still costs one second. The check above spares it while the game is paused or fully stopped.
    bonus->SetRemainingSeconds(bonus->RemainingSeconds() - Time::UnscaledDeltaTime());
}

// std::type_identity_t keeps the listener out of template deduction. The argument types come from
// the signal alone, which lets callers pass a braced object and method as the listener.
template <class... Args>
void Connect(Signal<Args...>& signal, bool connected, const std::type_identity_t<Action<Args...>>& listener) {
    connected ? signal.AddListener(listener) : signal.RemoveListener(listener);
}

}  // namespace

void BattleLevelState::Initialize() {
    SetElapsedTime(0);
    // Per run, not per entry: a run that ended suspended, as a surrender does, must not hand that on to the next run
    // bound to these states.
    _suspendSemaphore = 0;
}

void BattleLevelState::OnEnter() {
    PlayerController& player = *_run->Player();
    if (const auto analytics = AGame::Service<LevelAnalyticsController>()) {
        analytics->TrackWaveStarted(*_run, _run->WaveIndex());
    }
    _EnemySpawner->ClearSpawnedEnemies();
    TransformExtensions::DestroyChildren(*_scene->ProjectileRoot());
    player.SetShield(0);
    // Called by hand, because the listener that keeps the health share current is connected only
    // further down.
    OnPlayerHealthChanged();
    if (_scene->PlayerShieldDisplay()) _scene->PlayerShieldDisplay()->Initialize(player);

    // The scene's token is passed in so that the battle ends with the scene. The waves get their
    // own source on top of the battle's token, which lets SkipWaveByCheat() stop them while the
    // clock runs on.
    const CancellationToken token = _battle.Restart(_scene->DestroyToken());
    RunWaves(_waves.Restart(token));
    RunClock(token);
    SetListening(true);
    _run->WaveStarted.Dispatch(_run->WaveIndex());

    for (RedadController* tower : _scene->GetGridController()->CurrentTowers()) {
        if (UnitAnimator* animator = tower->GetAnimator()) animator->StartAnimation(UnitAnimation::Idle, {});
    }
    if (const auto sound = AGame::Service<ISoundManager>()) {
        const PlaybackOptions options{New<TransitionParameters>(MUSIC_FADE_IN, Ease::Linear), true};
        sound->GetPlaylistController().PlaySong(BATTLE_MUSIC_NAME, options);
    }
}

void BattleLevelState::OnExit() {
    // Disconnected first, so that the clearing below is not taken for events of the battle.
    SetListening(false);
    _battle.Cancel();
    if (const auto& player = _scene->GetPlayerController()) player->SetShield(0);
    _run->ClearEnemies();
    // After a defeat the victors stay at the wall.
    if (_run->Result() != RunResultType::Loss) _EnemySpawner->ClearSpawnedEnemies();
    _EnemySpawner->ReleaseStock();
    _run->Player()->SetShield(0);

    for (RedadController* tower : _scene->GetGridController()->CurrentTowers()) {
        if (tower->GetAnimator()) Celebrate(tower->GetAnimator());
    }
    if (const auto sound = AGame::Service<ISoundManager>()) {
        sound->GetPlaylistController().Play(PlaybackOptions{New<TransitionParameters>(MUSIC_FADE_OUT, Ease::Linear)});
    }
}

float BattleLevelState::ElapsedTime() const {
    return _run->ElapsedTime();
}

void BattleLevelState::SetElapsedTime(float seconds) {
    _run->SetElapsedTime(seconds);
}

void BattleLevelState::SetSuspended(bool suspend) {
    const bool wasSuspended = IsSuspended();
    // The count is held at 0 or above, so a withdrawal without a request is dropped and does not
    // cancel out a later request.
    _suspendSemaphore = std::max(0, _suspendSemaphore + (suspend ? 1 : -1));
    // Listeners switch only when the count leaves 0 or returns to it: with counts of 1, 2, 1 the
    // battle stays suspended throughout. If it was suspended before a change, it has just been
    // released, so wasSuspended is also the new listening value.
    if (IsSuspended() != wasSuspended) SetListening(wasSuspended);
}

void BattleLevelState::SkipWaveByCheat() {
    _waves.Cancel();
    // On the battle's token: a state left during the victory's wait must not raise the victory, nor ask to be left,
    // afterwards.
    EndBattle(_battle.Token());
}

void BattleLevelState::SetListening(bool listening) {
    EnemySpawnerController& spawner = *_EnemySpawner;
    PlayerController& player = *_run->Player();
    Connect(spawner.EnemyDiedSignal, listening, {this, &BattleLevelState::OnEnemyDied});
    Connect(spawner.EnemyTerminatedSignal, listening, {this, &BattleLevelState::OnEnemyTerminated});
    Connect(player.DiedSignal, listening, {this, &BattleLevelState::OnPlayerDied});
    Connect(player.HealthChangedSignal, listening, {this, &BattleLevelState::OnPlayerHealthChanged});
    Connect(_run->SurrenderSignal, listening, {this, &BattleLevelState::OnSurrender});

    auto& events = AGame::GlobalEventAggregator();
    // Removed in either case, so that listening twice in a row still leaves a single registration.
    events.Unregister(this, &BattleLevelState::OnTakeAllSkillChoice);
    if (listening) events.Register(this, &BattleLevelState::OnTakeAllSkillChoice);
    SetFighting(listening);
}

void BattleLevelState::SetFighting(bool fighting) {
    for (RedadController* tower : _scene->GetGridController()->CurrentTowers()) {
        fighting ? tower->EnableBehaviour() : tower->DisableBehaviour();
    }
    // The loop runs over a copy, so the run's list may change while behaviours are being switched.
    for (const Ref<EnemyController>& enemy : std::vector(_run->Enemies())) {
        if (enemy) fighting ? enemy->EnableBehaviour() : enemy->DisableBehaviour();
    }
    for (AProjectile* projectile : _scene->ProjectileRoot()->GetComponentsInChildren<AProjectile>()) {
        // Projectiles are not halted here; only their collisions with targets are switched off.
        projectile->SetTargetCollisionsDisabled(!fighting);
    }
}

Task<> BattleLevelState::RunWaves(CancellationToken token) {
    // Held for the whole coroutine, because Terminate() clears _run while a wait may still be
    // pending.
    const Ref<RunInstance> run = _run;
    const Weak<EnemySpawnerController> spawner = _EnemySpawner;
    // While the base is down no wave counts as survived, or the last one would turn the defeat into a victory.
    const auto isSuspended = [this] { return IsSuspended(); };

    const Ref<SkillChoiceWindowContext> choice = run->LevelContext()->SkillChoiceContext();
    if (choice && choice->GetSkillChoiceType() == SkillChoiceType::MultiOnBattleStart) {
        AGame::Service<SkillManager>()->OpenSkillChoiceWindow(choice, "BattleStart", false);
    }
    run->WaveStarted.Dispatch(run->WaveIndex());
    co_await Delay(FIRST_WAVE_DELAY, token);

    if (run->WaveCount() == 0) Log::Error("[BattleLevelState] The level has no waves");
    while (!run->IsLastWaveOver()) {
        const Ref<WavePreset> wave = run->GetCurrentWave();
        run->WaveStarted.Dispatch(run->WaveIndex());
        // The short delay for a missing preset keeps the loop from racing through such waves
        // without yielding.
        co_await (wave ? spawner->SpawnWave(run, wave, token) : Task<>(Delay(FIRST_WAVE_DELAY, token)));
        co_await While(isSuspended, token);
        run->SetWaveResult(WaveResultType::AllUnitsSpawned);
    }
    co_await spawner->WaitForAllEnemiesToDie(run, token);
    // The last enemy may fall while a revive is being offered, and the victory has to wait for the
    // answer.
    co_await While(isSuspended, token);
    co_await EndBattle(token);
}

Task<> BattleLevelState::RunClock(CancellationToken token) {
    while (true) {
        // Scaled time makes the clock follow the game speed and stand still in a pause: at double
        // speed, a frame of 0.02 real seconds adds 0.04.
        SetElapsedTime(ElapsedTime() + Time::DeltaTime());
        if (const auto& clock = _scene->GetTimeProgressDisplay()) clock->SetTime(ElapsedTime());
        DrainBonusSpeedup();
        // The loop has no end of its own; cancelling the battle's token ends it here.
        co_await NextFrame(token);
    }
}

Task<> BattleLevelState::EndBattle(CancellationToken token) {
    _run->SetWaveResult(WaveResultType::Finished);
    // RunWaves() comes here after the last wave, but SkipWaveByCheat() may come from an earlier
    // one, which must not win the battle.
    if (!_run->IsLastWaveOver()) co_return;

    SetSuspended(true);
    co_await DelayRealtime(VICTORY_DELAY, token);
    // What was left burning, or the pause window, can still end it otherwise while nobody listens.
    if (!_run->Player()->IsAlive() || !_run->IsWin()) {
        // OnLevelLost() makes its own request, so this one is withdrawn first and the count goes
        // 1, 0, 1. Otherwise a revived player would return to a battle that is still suspended.
        SetSuspended(false);
        co_await OnLevelLost(!_run->Player()->IsAlive(), token);
        co_return;
    }
    AGame::GlobalEventAggregator().Trigger(GameplayEvents::VictoryEvent{});
    co_await WhilePlaying(_WinAnimation, token);
    SetSuspended(false);
    // Recorded ahead of both ways out, because it reads from the bound run and either of them may
    // end that binding.
    RecordStageResult();
    if (TryProceedToNextChallengeFloor()) co_return;
    RequestExit(LevelStateType::AfterLevel, true);
}

bool BattleLevelState::TryProceedToNextChallengeFloor() {
    const Ref<ChallengeLevelContext> challenge = Cast<ChallengeLevelContext>(_run->LevelContext());
    if (!challenge) return false;
    ChallengeLevelModule* module = challenge->GetChallengeLevelModule();
    // With 3 stages per attempt, indices 0 and 1 lead to another floor, while index 2 returns
    // false and goes on to the after-level state.
    if (!module || challenge->CurrentStageIndexWithinAttempt() >= module->StagesPerAttempt() - 1) return false;
    AGame::GlobalEventAggregator().Trigger(GameplayEvents::ChallengeFloorCompletedEvent{
        .StageIndex = challenge->CurrentStageIndexGlobal(), .MaxReachedStageIndex = module->MaxReachedStageIndex()});
    // Not on the battle's token: taking the level down for the next floor ends this state, and with it the battle.
    ProceedToNextChallengeFloor(_run, challenge);
    return true;
}

Task<> BattleLevelState::ProceedToNextChallengeFloor(Ref<RunInstance> run, Ref<ChallengeLevelContext> challenge) {
    // Skills and health are read before TerminateLevel() and handed to the next run at the end.
    // The run and the challenge are parameters for the same reason: they outlive the state's
    // binding.
    const SkillList skills = AGame::Service<SkillManager>()->CurrentSkills();
    const float health = run->Player()->CurrentHealth();
    // A floor in between ends without a reward, since AfterLevelState, which generates it, is not
    // entered.
    run->DispatchRunEndedEvent(nullptr);
    // The same context is started again, so it has to point to the new floor before
    // StartLevelAsync().
    challenge->GoToStage(challenge->CurrentStageIndexWithinAttempt() + 1);
    const auto levels = AGame::Service<LevelManager>();
    levels->TerminateLevel();
    co_await levels->StartLevelAsync(challenge);
    const Ref<RunInstance>& next = levels->CurrentRunInstance();
    // The load may have failed to give a run, or another level may have taken its place; skills
    // and health belong only to a run of this challenge.
    if (!next || next->LevelContext() != challenge) co_return;
    const auto skillManager = AGame::Service<SkillManager>();
    for (const Ref<ASkillInstance>& skill : skills) skillManager->AddSkill(skill);
    // Health comes last, so that the carried value replaces whatever adding the skills has done to
    // it.
    if (next->Player()) next->Player()->OverrideHealth(health);
}

Task<> BattleLevelState::OnLevelLost(bool playAnimation, CancellationToken token) {
    // A surrender keeps its own result and so passes over the revive branch below, which asks for
    // a loss.
    if (_run->Result() != RunResultType::Surrender) _run->SetWaveResult(WaveResultType::Failure);
    SetSuspended(true);
    if (playAnimation) {
        if (_LoseAnimation) _LoseAnimation->Play();
        // Real time: a skill choice that has stopped the game is itself waiting for the suspension to end.
        co_await DelayRealtime(DEFEAT_DELAY, token);
        co_await WhilePlaying(_LoseAnimation, token);
    }
    // Filled only when empty: a run that was revived and later surrenders keeps its "1:1".
    if (_run->ReviveResult().empty()) _run->SetReviveResult("0:0");

    if (_run->Result() == RunResultType::Loss) {
        const bool revived = co_await WithCancellation(OfferRevive(), token);
        // A battle that was left during the offer stops here and records neither a revival nor a
        // defeat.
        token.ThrowIfCanceled();
        SetSuspended(false);
        _run->SetReviveResult(revived ? "1:1" : "1:0");
        if (revived) {
            // The configuration holds a fraction and the call takes a percentage, so 0.5 becomes
            // 50.
            _run->Player()->HealByPercent(_ReviveConfig->ReviveHealthFraction() * 100);
            _run->SetReviveCount(_run->ReviveCount() + 1);
            // Returning without an exit request is what lets the battle go on; the waves resume
            // from their suspension check.
            co_return;
        }
    }
    RecordStageResult();
    AGame::GlobalEventAggregator().Trigger(GameplayEvents::DefeatEvent{});
    RequestExit(LevelStateType::AfterLevel, true);
}

bool BattleLevelState::MayOfferRevive() const {
    return _ReviveConfig->CanRevive(_run->ReviveCount()) && !Cast<ChallengeLevelContext>(_run->LevelContext());
}

Task<> BattleLevelState::PrepareReviveWindow() const {
    if (!MayOfferRevive()) co_return;
    // Read here rather than over the frames of a load in the background, so that the level is not slower to load.
    _ReviveWindow->TemplateReference().Load();
    co_await AGame::Service<WindowManager>()->PrepareWindow(_ReviveWindow);
}

Task<bool> BattleLevelState::OfferRevive() {
    // The last wave is ruled out only here, because PrepareReviveWindow() works ahead, when the
    // run may still be in an earlier wave.
    if (!MayOfferRevive() || _run->IsInLastWave()) co_return false;
    const auto time = AGame::Service<TimeScaleManager>();
    // Pause requests nest, so this one needs its counterpart below. The method takes no token and
    // withdraws the pause when the window closes, even if its caller no longer waits.
    if (time) time->TogglePause(true);
    // The battle goes on as soon as the window begins to close; its closing plays over the running battle.
    const WindowReturnData answer = co_await _ReviveWindow->OpenWindow()->WaitForClosing();
    if (time) time->TogglePause(false);
    const auto result = answer.TryCastResult<ReviveWindowResult>();
    // A window closed without a result counts as a refusal.
    co_return result && result->Revive;
}

void BattleLevelState::RecordStageResult() {
    const Ref<StageModeWrapper> mode = _run->StageMode();
    if (!mode) return;
    // Health changes during a suspension were not heard, so the share is brought up to date before
    // it is compared.
    OnPlayerHealthChanged();
    const float health = _run->LevelContext()->RemainingPlayerHpPct;
    // Best health needs a win, whereas the longest time survived is kept after a defeat or
    // surrender as well.
    if (_run->IsWin() && health > mode->BestHealth()) mode->SetBestHealth(health);
    const TimeSpan survived = TimeSpan::FromSeconds(ElapsedTime());
    if (survived > mode->LongestSurvivedTime()) mode->SetLongestSurvivedTime(survived);
}

void BattleLevelState::OnPlayerHealthChanged() {
    PlayerController& player = *_run->Player();
    const float maximum = player.MaxHealth().CurrentValue();
    // The value is a fraction, not a percentage: 30 of 120 health gives 0.25. A maximum of 0 gives
    // 0, which avoids the division.
    _run->LevelContext()->RemainingPlayerHpPct = maximum > 0 ? player.CurrentHealth() / maximum : 0;
}

void BattleLevelState::OnEnemyDied(EnemyController& enemy) {
    const EnemyDefinition& definition = *enemy.Definition();
    const bool isDrone = Cast<DroneDefinition>(&definition) != nullptr;
    // Recorded before the return below, so that drones without an elite skill choice count too.
    // OnEnemyTerminated() records false for a drone.
    if (isDrone) _run->AddDroneResult(true);
    if (!definition.DropsEliteSkillChoice()) return;

    const auto choice =
        New<SkillChoiceWindowContext>(SkillChoiceType::Elite, 3, 1, 1, definition.SkillChoiceRequiresVideoAd());
    const ContentType source = isDrone ? ContentType::Drone : ContentType::Boss;
    AGame::Service<SkillManager>()->OpenSkillChoiceWindow(choice, std::to_string(static_cast<int>(source)), true);
}

void BattleLevelState::OnEnemyTerminated(EnemyController& enemy) {
    if (Cast<DroneDefinition>(enemy.Definition())) _run->AddDroneResult(false);
}

void BattleLevelState::OnTakeAllSkillChoice(const EventTakeAllSkillChoice& event) {
    _run->AddSkillChoiceTakeAll(event.Source, event.Result);
}

}  // namespace Entities
