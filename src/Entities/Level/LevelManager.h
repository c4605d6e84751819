#pragma once

#include <span>

#include "Engine/Signals/Promise.h"
#include "Entities/Level/AttackProcessor.h"
#include "Entities/Level/RunResultType.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/DataStructures/PriorityList.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Korrin {
class ScreenDefinition;
class ScreenManager;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class ALevelContext;
class IDamageable;
class IUnit;
class LevelSceneHandler;
class LevelStateController;
class LoadingOverlay;
class LoadoutManager;
class PlayerVariables;
class RunInstance;
inline namespace Seasonality {
class SeasonModuleID;
}  // namespace Seasonality
class ViewExtensions;
class LevelAnalyticsController;
class VitalNumberSpawnerService;
class WorldLevelDifficultyScalingPreset;
class WorldManager;
struct AttackInfo;

/// Starts, resumes and closes runs, and resolves every attack in them. Reach it as `AGame::Service<LevelManager>()`.
class LevelManager final : public ALoadableServiceManager<LevelManager> {
    REFLECTED(LevelManager);

public:
    using AttackProcessor = Entities::AttackProcessor;

    /// The run being played, or kept for resuming; may be null.
    const Ref<RunInstance>& CurrentRunInstance() const { return _currentRunInstance; }
    bool HasUnfinishedLevel() const { return static_cast<bool>(_currentRunInstance); }
    RunResultType PreviousLevelResult() const { return _previousLevelResult; }
    PlayerVariables& GetPlayerVariables() const { return *_playerVariables; }
    const Ref<WorldLevelDifficultyScalingPreset>& GetDifficultyScalingPresetForMode(StageDiffMode mode) const;

    // The level's scene. Both handles are null while there is none.
    const Weak<LevelSceneHandler>& GetLevelSceneHandler() const { return _sceneHandler; }
    Weak<LevelStateController> LevelStates() const;
    Promise<Weak<LevelSceneHandler>>& WhenSceneHandlerReady() const { return *_whenSceneHandlerReady; }
    void SetSceneHandler(LevelSceneHandler& handler);

    /// Whether the level has waves to play. One without would be won at once, and paid for.
    static bool CanPlay(const ALevelContext& levelContext);
    void StartLevel(Ref<ALevelContext> levelContext) { StartLevelAsync(std::move(levelContext)); }
    /// Refuses, with a warning, a level that cannot be played.
    Task<> StartLevelAsync(Ref<ALevelContext> levelContext);
    /// Starts an attempt of the running challenge of that id, if a season has one.
    bool TryStartChallengeLevel(const SeasonModuleID& moduleID);
    /// Asks the player, if there is such a run. True once it has been loaded again.
    Task<bool> TryContinueUnfinishedLevel();
    void CancelUnfinishedLevel();
    /// Takes the run out of the level's scene, but stays on that screen.
    void TerminateLevel();
    /// Ends the run and goes back to the screen that it was started from.
    void CloseLevel();

    /// Every hit of a battle. `position` is where it lands, if not at the target's position. The dead take no hits.
    void InitiateAttack(IUnit* attacker, IDamageable& target, const AttackInfo& attackInfo,
                        std::optional<Vector3> position = {}, std::span<const AttackProcessor> additiveProcessors = {});
    void RegisterAttackProcessor(Action<AttackProcessingData&> action, int priority = 0);
    void RegisterAttackProcessor(AttackProcessor processor);
    void RegisterAttackProcessors(std::span<const AttackProcessor> processors);
    /// The first one with that action.
    void UnregisterAttackProcessor(const Action<AttackProcessingData&>& action);
    /// The first one equal to it.
    void UnregisterAttackProcessor(const AttackProcessor& processor);
    /// Every one contained in them.
    void UnregisterAttackProcessor(std::span<const AttackProcessor> processors) {
        UnregisterAttackProcessors(processors);
    }
    void UnregisterAttackProcessors(std::span<const AttackProcessor> processors);

    Signal<> LevelLoadedSignal;
    Signal<> LevelUnloadedSignal;
    /// For each hit of a tower, with the health that it really took.
    Signal<ARedadDefinition<>&, float> RedadDamageDealtSignal;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Task<> LoadLevel(bool resume);
    Task<> OpenLevelScreen();
    void InitializeLevel(RunInstance& run, LevelSceneHandler& scene, bool resume);
    void InitializeDifficulty(RunInstance& run, LevelStateController& states, bool resume);
    Task<> UnloadLevel();

    void RunProcessors(AttackProcessingData& attack, std::span<const AttackProcessor> additiveProcessors);
    void DealDamage(const AttackProcessingData& attack);

    Ref<WindowDefinition> _DialogWindow;
    Ref<Object> _ContinueUnfinishedLevelDialog;
    Ref<ScreenDefinition> _LevelScreen;
    Ref<ScreenDefinition> _MenuScreen;
    Ref<ScreenDefinition> _ChallengeScreen;  ///< After a challenge, when no screen was remembered.
    Ref<WindowDefinition> _ChallengeWindow;  ///< Opened over that screen after a challenge.
    Ref<WorldLevelDifficultyScalingPreset> _DifficultyScalingPreset;
    Ref<WorldLevelDifficultyScalingPreset> _HardModeDifficultyScalingPreset;

    Ref<RunInstance> _currentRunInstance;
    Ref<PlayerVariables> _playerVariables;
    Weak<LevelSceneHandler> _sceneHandler;
    Ref<Promise<Weak<LevelSceneHandler>>> _whenSceneHandlerReady = New<Promise<Weak<LevelSceneHandler>>>();
    Ref<ScreenDefinition> _previousScreen;
    // The services that a run needs: the screens, the overlay and the views as they register, the rest at load.
    Weak<ScreenManager> _screenManager;
    Weak<LoadingOverlay> _loadingOverlay;
    Weak<ViewExtensions> _viewExtensions;
    Weak<WorldManager> _worldManager;
    Weak<ModifierManager> _modifierManager;
    Weak<LoadoutManager> _loadoutManager;
    Weak<VitalNumberSpawnerService> _vitalNumberSpawner;  ///< Taken at each level load.
    Weak<LevelAnalyticsController> _levelStatistics;      ///< Taken at each level load, for every hit.
    RunResultType _previousLevelResult = RunResultType::Loss;
    PriorityList<AttackProcessor> _attackProcessors;
    /// A stack of copies, one for each attack under way: a processor may attack, register and unregister.
    std::vector<AttackProcessor> _runningProcessors;
};

}  // namespace Entities
