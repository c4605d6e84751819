#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Entities/Level/Views/ALevelViewBehaviour.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class RewardGeneratorDisplayController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class RunInstance;
class StageEnemiesDisplay;
class StageInstance;
class StageModeWrapper;
class StarChestDisplay;
class WorldManager;

/// Shows one stage in one mode. Every part is optional, so that it serves a label as well as a whole window.
class StageDisplay final : public Component {
    REFLECTED(StageDisplay);

public:
    void SetStage(StageInstance& stage, StageDiffMode stageDiffMode);
    /// One chest after another, of those that the player has won and not seen yet.
    Task<> TryPlayChestArrivalAnimations();

private:
    void OnWake() override;
    void OpenInfoWindow();
    void ShowMode(StageDiffMode mode);
    void ShowStarChests(StageDiffMode mode);
    void ShowRecords(const StageModeWrapper& records);
    void ShowVictoryReward(StageDiffMode mode);
    void ShowEnemyModifiers(StageDiffMode mode);

    VisualSwitcherBundle _Visual;
    Weak<Text> _NumberText;
    Weak<AMultiStateBehaviour> _ModeMultiState;
    Weak<AToggleableBehaviour> _IsStageDiffModeUnlockedToggle;
    Weak<Text> _StageRequiredToHardModeText;  ///< Its string has {STAGE}.
    std::vector<Weak<StarChestDisplay>> _StarChestDisplays;
    Weak<AToggleableBehaviour> _ToggleStageCleared;  ///< On after a victory with the base unharmed.
    Weak<Text> _LongestSurvivedTimeDisplay;
    Ref<ATimeFormatter> _TimeFormatter;
    Weak<RewardGeneratorDisplayController> _VictoryRewardDisplay;
    Weak<Button> _OpenStageInfoWindowButton;
    Ref<WindowDefinition> _StageInfoWindow;
    Weak<Text> _EnemyAttackModifierText;
    Weak<Text> _EnemyHealthModifierText;
    Ref<ABaseNumberFormatterDefinition> _ModifierFormatter;
    Weak<StageEnemiesDisplay> _StageEnemiesDisplay;
    float _DelayAfterChestArrivals = 0.3f;

    Ref<StageInstance> _currentStage;
};

/// Shows the stage of the current run.
class CurrentStageDisplay final : public ALevelViewBehaviour {
    REFLECTED(CurrentStageDisplay);

    void OnRunInstanceLinked(RunInstance& run) override;

    Weak<StageDisplay> _StageDisplay;
};

/// Shows the furthest stage that can be played.
class HighestUnlockedStageDisplayController final : public AViewBehaviour {
    REFLECTED(HighestUnlockedStageDisplayController);

    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Weak<StageDisplay> _StageDisplay;
    Weak<WorldManager> _worldManager;
};

}  // namespace Entities
