/*
 * Carries a run from its context through loading, play and teardown. A new start creates the run
 * and a resume reuses the kept one; both then go through LoadLevel, which covers the screen, opens
 * the level screen, initialises the scene and prepares the windows that the battle may open.
 * CloseLevel goes the other way: it terminates the scene's controllers, changes back to a screen
 * and drops the run. The steps share the current run and the scene handle, and the scene has to be
 * handed over through SetSceneHandler before LoadLevel initialises it.
 */
#include "Entities/Level/LevelManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/CurrencyController.h"
#include "Entities/Level/Feedback/VitalNumberSpawnerService.h"
#include "Entities/Level/Flow/DifficultyScaling.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/GameplayEventsManager.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Mutators/LevelMutatorManager.h"
#include "Entities/Level/PlayerLevelController.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Speed/GameSpeedController.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/States/BattleLevelState.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Level/Views/MagicButtonController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Seasonality/Challenge/ChallengeViews.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Utils/TextureScroller.h"
#include "Entities/View/LoadingOverlay.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(LevelManager, ALoadableServiceManager) {
    FIELD(_DialogWindow).Required();
    FIELD(_ContinueUnfinishedLevelDialog).Required();
    FIELD(_LevelScreen).Required();
    FIELD(_MenuScreen).Required();
    // The fields from here on may stay unset: UnloadLevel then falls back to the menu or opens no
    // window, and InitializeDifficulty warns and leaves the run unscaled.
    FIELD(_ChallengeScreen);
    FIELD(_ChallengeWindow);
    FIELD(_DifficultyScalingPreset);
    FIELD(_HardModeDifficultyScalingPreset);
}

namespace {

/// The skill choices that the run's battle can open: the level-up's, the one at its start, and an elite's if one of
/// its waves' enemies drops one.
std::vector<SkillChoiceType> ChoicesOf(const RunInstance& run) {
    std::vector<SkillChoiceType> choices{SkillChoiceType::DefaultOnLevelUp};
    const Ref<SkillChoiceWindowContext> start = run.LevelContext()->SkillChoiceContext();
    // The level-up's choice is already in the list. A start choice of Elite gives
    // {DefaultOnLevelUp, Elite}, and the enemy scan below is then skipped.
    if (start && start->GetSkillChoiceType() != SkillChoiceType::DefaultOnLevelUp) {
        choices.push_back(start->GetSkillChoiceType());
    }
    const Ref<ALevelFlowDefinition> flow = run.LevelContext()->LevelFlowDefinition();
    const auto dropsElite = [&](const Ref<EnemyID>& type) {
        // A type without a preset is found as null and counts as dropping nothing.
        const auto enemy = ALevelFlowDefinition::FindUnit(run.Stage()->Definition()->UnitPresets(), type);
        return enemy && enemy->DropsEliteSkillChoice();
    };
    if (flow && std::ranges::find(choices, SkillChoiceType::Elite) == choices.end() &&
        std::ranges::any_of(flow->GetContainingEnemyTypes(), dropsElite)) {
        choices.push_back(SkillChoiceType::Elite);
    }
    return choices;
}

// The distinct speeds in ascending order, with 1 among them. A default of 1.5 and an increased
// speed of 2 give {1, 1.5, 2}; without the right to speed up, {1, 1.5}. The tolerance covers just
// the default against 1, so a default of 1.005 is left out.
std::vector<float> GameSpeedsOf(const RunInstance& run, const WorldManager& world) {
    constexpr float SAME_SPEED = 0.01f;
    std::vector<float> speeds{1};
    if (std::abs(world.DefaultTimeScale() - 1) > SAME_SPEED) speeds.push_back(world.DefaultTimeScale());
    if (run.CanSpeedupTime()) speeds.push_back(world.IncreasedTimeScale());
    std::ranges::sort(speeds);
    // Unique drops only neighbouring equals, so the sort has to come first. The comparison is
    // exact.
    speeds.erase(std::ranges::unique(speeds).begin(), speeds.end());
    return speeds;
}

void ShowLevelTopPanel(const Weak<ViewExtensions>& views, bool shown) {
    if (views) views->LevelTopPanelToggle().SetState(shown);
}

void DressScene(const LevelSceneHandler& scene, const ALevelContext& context) {
    if (scene.VisualSwitcher()) scene.VisualSwitcher()->ApplyPresets(context.GetVisualBundle());
    if (scene.BackgroundScroller()) scene.BackgroundScroller()->SetCurrentPreset(context.GetBackgroundScrollerPreset());
}

// An empty list only clears, which is how TerminateLevel uses it.
void ReplaceMutators(const std::vector<Ref<ALevelMutator>>& mutators) {
    const auto manager = AGame::Service<LevelMutatorManager>();
    if (!manager) return;
    manager->ClearMutators();  // A run that is resumed was never terminated.
    if (!mutators.empty()) manager->AddMutators(mutators);
}

void TerminateScene(const LevelSceneHandler& scene) {
    GridController& grid = *scene.GetGridController();
    // A copy, taken before the grid is terminated, so that the last loop does not depend on what
    // the grid still lists by then. The towers are destroyed only after the other controllers have
    // let go of the run.
    const std::vector<RedadController*> towers = grid.CurrentTowers();
    grid.Terminate();
    scene.GetPlayerLevelController()->Terminate();
    scene.GetTowersManager()->Terminate();
    scene.GetCurrencyController()->Reset();
    grid.UnlinkData();
    for (RedadController* tower : towers) scene.GetRedadFactory()->DestroyRedadController(*tower);
}

}  // namespace

Task<> LevelManager::LoadRoutine(ProgressCallback progress) {
    // These three may register after this manager has loaded, so they are awaited by callback and
    // their handles stay null until then. The screens and the overlay must be there before a run
    // is loaded or closed.
    AGame::WhenService<ScreenManager>()->Then(this,
                                              [this](const Weak<ScreenManager>& screens) { _screenManager = screens; });
    AGame::WhenService<LoadingOverlay>()->Then(
        this, [this](const Weak<LoadingOverlay>& overlay) { _loadingOverlay = overlay; });
    AGame::WhenService<ViewExtensions>()->Then(this,
                                               [this](const Weak<ViewExtensions>& views) { _viewExtensions = views; });
    // Declared in PopulateDependencies, and so fetched directly instead of awaited.
    _worldManager = AGame::Service<WorldManager>();
    _modifierManager = AGame::Service<ModifierManager>();
    _loadoutManager = AGame::Service<LoadoutManager>();
    _playerVariables = New<PlayerVariables>();
    // The variables stay registered across runs; InitializeLevel reads the build area from them.
    _modifierManager->AddReceiver(_playerVariables);
    return {};
}

void LevelManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WorldManager, ModifierManager, IGlobalRewardClaimer, LoadoutManager>();
}

const Ref<WorldLevelDifficultyScalingPreset>& LevelManager::GetDifficultyScalingPresetForMode(
    StageDiffMode mode) const {
    // Every mode but Hard gets the normal preset. Either may be null, which the caller has to
    // check.
    return mode == StageDiffMode::Hard ? _HardModeDifficultyScalingPreset : _DifficultyScalingPreset;
}

Weak<LevelStateController> LevelManager::LevelStates() const {
    return _sceneHandler ? _sceneHandler->StateController() : nullptr;
}

void LevelManager::SetSceneHandler(LevelSceneHandler& handler) {
    // The handle is set before the dispatch, so that a listener that asks the manager for the
    // scene already finds it.
    _sceneHandler = &handler;
    _whenSceneHandlerReady->Dispatch(_sceneHandler);
}

bool LevelManager::CanPlay(const ALevelContext& levelContext) {
    const Ref<ALevelFlowDefinition> flow = levelContext.LevelFlowDefinition();
    return flow && flow->HasWaves();
}

Task<> LevelManager::StartLevelAsync(Ref<ALevelContext> levelContext) {
    // Checked before anything is replaced: a refused start leaves a kept run and its skills as
    // they were.
    if (!CanPlay(*levelContext)) {
        Log::Warning("Stage {} has no waves, and is not started", levelContext->StageNumber());
        return {};
    }
    // Replaces a run that was kept for resuming; its skills go with it in the next line.
    _currentRunInstance = New<RunInstance>(std::move(levelContext));
    AGame::Service<SkillManager>()->ResetState();
    return LoadLevel(false);
}

bool LevelManager::TryStartChallengeLevel(const SeasonModuleID& moduleID) {
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    ChallengeLevelModule* module =
        seasons ? seasons->TryGetActiveUniqueModule<ChallengeLevelModule>(moduleID) : nullptr;
    const Ref<ChallengeLevelContext> context = module ? module->GenerateLevelContext() : nullptr;
    // Checked here as well, because StartLevelAsync refuses without telling its caller, and this
    // method has to return false.
    if (!context || !CanPlay(*context)) return false;
    // Not awaited: true means that loading has begun, not that the level is ready.
    StartLevelAsync(context);
    return true;
}

Task<bool> LevelManager::TryContinueUnfinishedLevel() {
    if (!HasUnfinishedLevel()) co_return false;
    const WindowReturnData answer =
        co_await _DialogWindow->OpenWindow(_ContinueUnfinishedLevelDialog)->WaitForClosing();
    // Only an explicit yes resumes. A dialog closed without a bool result counts as a no, and a no
    // discards the run for good.
    if (answer.TryCastResult<bool>() != true) {
        CancelUnfinishedLevel();
        co_return false;
    }
    co_await LoadLevel(true);
    co_return true;
}

void LevelManager::CancelUnfinishedLevel() {
    _currentRunInstance = nullptr;
    AGame::Service<SkillManager>()->ResetState();
}

Task<> LevelManager::LoadLevel(bool resume) {
    // Held locally to keep the run alive across the waits and to notice below whether it is still
    // the current one.
    const Ref<RunInstance> run = _currentRunInstance;
    const CancellationToken token = DestroyToken();
    const Weak<LoadingOverlay> overlay = _loadingOverlay;
    co_await WithCancellation(overlay->SetStateAsync(true, resume), token);
    Input::SetMultiTouchEnabled(false);
    co_await OpenLevelScreen();
    co_await NextFrame(token);
    // During the waits the run may have been cancelled or replaced by another start. This load
    // then stops before it touches the scene, which belongs to the newer run or to none.
    if (run != _currentRunInstance) co_return;

    InitializeLevel(*run, *_sceneHandler, resume);
    // Behind the loading overlay, so that the battle's first choice of each kind does not build its window. A kind
    // that the battle cannot open is left to its first opening, so that a battle without it holds no more memory.
    for (const SkillChoiceType choice : ChoicesOf(*run)) {
        co_await WithCancellation(AGame::Service<SkillManager>()->PrepareChoiceWindow(choice), token);
    }
    // So is the revive window, which the wall's fall opens: read and built in that frame, it was the battle's worst.
    const auto battle = Cast<BattleLevelState>(_sceneHandler->StateController()->GetState(LevelStateType::Battle));
    if (battle) co_await WithCancellation(battle->PrepareReviveWindow(), token);
    co_await WithCancellation(overlay->SetStateAsync(false), token);
    // Sent once the overlay has gone, so listeners act on a level that is ready and visible.
    LevelLoadedSignal.Dispatch();
}

Task<> LevelManager::OpenLevelScreen() {
    const Weak<ScreenManager> screens = _screenManager;
    // The current screen is only settled once a change under way has ended, and the check below
    // relies on it.
    co_await While([screens] { return screens->IsChanging(); }, DestroyToken());
    // TerminateLevel stays on the level screen, so a new start can find it open. The remembered
    // screen is then kept, and closing still leads back to where the first run came from.
    if (screens->CurrentScreenID() == _LevelScreen->ID()) co_return;
    const IScreenDetail* active = screens->ActiveScreen();
    // Only the places of the menu are gone back to, and so never the intro.
    _previousScreen = active ? Cast<NavigationScreenDefinition>(&active->GetScreenDefinition()) : nullptr;
    co_await screens->ChangeScreenAsync(_LevelScreen);
}

void LevelManager::InitializeLevel(RunInstance& run, LevelSceneHandler& scene, bool resume) {
    PlayerController& player = *scene.GetPlayerController();
    LevelStateController& states = *scene.StateController();

    _vitalNumberSpawner = AGame::TryGetService<VitalNumberSpawnerService>();
    _levelStatistics = AGame::TryGetService<LevelAnalyticsController>();
    ShowLevelTopPanel(_viewExtensions, true);
    DressScene(scene, *run.LevelContext());
    scene.GetGridController()->Initialize(run, _playerVariables->BuildArea());
    scene.GetTowersManager()->Initialize(scene);
    run.Initialize(player);
    // The distance along z from the arena's start to the bound where enemies become targetable.
    // With a start at -4 and a bound at 16 it is 20; the absolute value makes the direction
    // irrelevant.
    run.ArenaSize =
        std::abs(player.GetArenaStartPosition().z - scene.GetEnemySpawnerController()->EnemiesSetTargetableBound());
    run.ManualAimMinZ = player.GetFrontPosition().z;
    states.Initialize(run);
    // A resumed run keeps the currency that it had.
    if (!resume) scene.GetCurrencyController()->Reset();
    scene.GetMagicButtonController()->Initialize(run);
    scene.GetLevelAnalyticsController()->Initialize(run);

    const std::vector<float> speeds = GameSpeedsOf(run, *_worldManager);
    // The second argument is the index of the fastest speed: 2 for {1, 1.5, 2}, and 0 when there
    // is only one.
    scene.GetGameSpeedController()->Initialize(run, static_cast<int>(speeds.size()) - 1, speeds);
    scene.GetPlayerLevelController()->Initialize(run);
    player.Initialize();
    for (const Weak<PlayerHealthBarDisplay>& bar : scene.PlayerHealthBarDisplays()) bar->Initialize(player);
    scene.GetGameplayEventsManager()->Initialize(scene);
    // Has to precede the health check below, which runs on a resume too, so the player also comes
    // back with full health.
    ReplaceMutators(run.LevelContext()->GetLevelMutators());
    // A mutator may have changed the maximum.
    if (player.CurrentHealth() != player.MaxHealth()) player.OverrideHealth(player.MaxHealth());
    // Puts the run's picks back before its flow goes on.
    if (resume) AGame::Service<SkillManager>()->RestoreSkills(run.CurrentSkills());

    // Behind the loading overlay, so that a wave's releases do not copy their enemies in the battle's frames.
    scene.GetEnemySpawnerController()->StockUp(run);
    // Comes before the difficulty, which may move a later challenge floor straight to Battle;
    // starting the flow afterwards could undo that.
    resume ? states.ResumeFlow() : states.StartFlow();
    InitializeDifficulty(run, states, resume);
    scene.GetBoostAbilityController()->Initialize(*GameplayGlobalData::DefaultBoostAbility());
    // Triggered last, when every controller is initialised, and for a resumed run as well.
    AGame::GlobalEventAggregator().Trigger(
        RunStartedEvent{.Run = &run, .Loadout = _loadoutManager->AllEquippedTowers()});
}

void LevelManager::InitializeDifficulty(RunInstance& run, LevelStateController& states, bool resume) {
    const Weak<ModifierManager> modifiers = _modifierManager;
    // A resumed run may still have its scaling registered from before; without this it could apply
    // twice.
    if (run.LevelDifficultyScaling) modifiers->RemoveProvider(run.LevelDifficultyScaling);
    if (const auto stage = Cast<StageLevelContext>(run.LevelContext())) {
        const auto& preset = GetDifficultyScalingPresetForMode(stage->DiffMode());
        if (!preset) return Log::Warning("[LevelManager] {} has no difficulty scaling", EnumName(stage->DiffMode()));
        run.LevelDifficultyScaling = preset->GetModifiersForStageIndex(stage->StageIndex());
    } else if (const auto challenge = Cast<ChallengeLevelContext>(run.LevelContext())) {
        const auto& preset = challenge->GetChallengeLevelModule()->DifficultyScalingPreset();
        if (preset)
            run.LevelDifficultyScaling = preset->GetModifiersForStageIndex(challenge->CurrentStageIndexGlobal());
        else
            Log::Warning("[LevelManager] The challenge has no difficulty scaling");
        // The later floors of an attempt go on with the battle that the first one began; a resumed run is there.
        if (!resume && challenge->CurrentStageIndexWithinAttempt() > 0) states.SetState(LevelStateType::Battle);
    }
    // Null when a challenge has no preset or the context is of neither kind; the run is then
    // played unscaled.
    if (!run.LevelDifficultyScaling) return;
    // The wave is set before the provider is added, so that a run resumed at a later wave never
    // applies the scaling of another one.
    run.LevelDifficultyScaling->SetWave(run.WaveIndex());
    modifiers->AddProvider(run.LevelDifficultyScaling);
}

void LevelManager::TerminateLevel() {
    // Each part that needs the scene is guarded, so this also works without one. The run itself is
    // kept, since CloseLevel still needs it afterwards.
    if (_sceneHandler) TerminateScene(*_sceneHandler);
    ReplaceMutators({});
    if (_sceneHandler) _sceneHandler->StateController()->Terminate();
    AGame::Service<SkillManager>()->ResetState();
    // A run may end while sped up, and its speed must not carry over to the menu or the next run.
    AGame::Service<TimeScaleManager>()->SetCurrentTimeScaleBySpeedup(1);
    if (_currentRunInstance && _currentRunInstance->LevelDifficultyScaling) {
        // The modifier manager outlives the run, so a provider left in it would go on scaling what
        // follows.
        _modifierManager->RemoveProvider(_currentRunInstance->LevelDifficultyScaling);
    }
}

void LevelManager::CloseLevel() {
    // The run is dropped at the end, so a second call does nothing.
    if (!_currentRunInstance) return;
    // Copied now, because the result has to stay readable after the run is gone.
    _previousLevelResult = _currentRunInstance->Result();
    if (const auto tutorials = AGame::TryGetService<ITutorialsManager>()) tutorials->CancelTutorial();
    TerminateLevel();
    // Not awaited: this returns while the screen is still changing, and LevelUnloadedSignal marks
    // the end.
    UnloadLevel();
    // Must follow the call above, which reads the run to choose its screen before it first waits.
    CancelUnfinishedLevel();
}

Task<> LevelManager::UnloadLevel() {
    const Weak<LoadingOverlay> overlay = _loadingOverlay;
    // Not awaited, so the scene handle is cleared without waiting for the overlay.
    overlay->SetStateAsync(true, true, true);
    Input::SetMultiTouchEnabled(true);
    ShowLevelTopPanel(_viewExtensions, false);
    // The old promise is already fulfilled with the scene that is going away. A fresh one makes
    // later callers wait for the next level's scene.
    _whenSceneHandlerReady = New<Promise<Weak<LevelSceneHandler>>>();
    _sceneHandler = nullptr;

    // The overlay stays until the change is over, or it would uncover the level that has been taken apart.
    const auto challenge =
        _currentRunInstance ? Cast<ChallengeLevelContext>(_currentRunInstance->LevelContext()) : nullptr;
    const Ref<ScreenDefinition> fallback = challenge && _ChallengeScreen ? _ChallengeScreen : _MenuScreen;
    // The remembered screen wins. Without one, a challenge goes to its own screen if that is set,
    // and everything else goes to the menu.
    const Ref<ScreenDefinition> screen = _previousScreen ? _previousScreen : fallback;
    if (challenge && _ChallengeWindow && AGame::TryGetService<WindowManager>()) {
        if (ChallengeLevelModule* module = challenge->GetChallengeLevelModule())
            _ChallengeWindow->OpenWindow(New<ChallengeWindowContext>(module));
    }
    co_await WithCancellation(_screenManager->ChangeScreenAsync(screen), DestroyToken());
    co_await WithCancellation(overlay->SetStateAsync(false), DestroyToken());
    LevelUnloadedSignal.Dispatch();
}

}  // namespace Entities
