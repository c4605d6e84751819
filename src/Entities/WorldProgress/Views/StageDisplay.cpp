/*
 * Shows a stage's number, records, star chests, victory reward and enemy strength for a chosen
 * mode, filling in whichever parts are assigned. SetStage is the way in: it stores the stage that
 * the Show helpers then read, so they must not run before it. Two small controllers feed it, one
 * from the linked run and one from the world's progress, both in Normal mode. Chest arrivals are a
 * separate task, to be started once SetStage has prepared the slots.
 */
#include "Entities/WorldProgress/Views/StageDisplay.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/TimeSpan.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Flow/DifficultyScaling.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/RunResultType.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/Views/StageEnemiesDisplay.h"
#include "Entities/WorldProgress/Views/StageInfoWindowController.h"
#include "Entities/WorldProgress/Views/StarChestDisplay.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

/// How long the victory lasted whose reward is previewed.
constexpr float PREVIEW_RUN_SECONDS = 300;

REFLECT(StageDisplay, Component) {
    FIELD(_Visual);
    FIELD(_NumberText);
    FIELD(_ModeMultiState);
    FIELD(_IsStageDiffModeUnlockedToggle);
    FIELD(_StageRequiredToHardModeText);
    FIELD(_StarChestDisplays).Alias("_StageChestDisplays");
    FIELD(_ToggleStageCleared).Alias("_ToggleWorldCleared");
    FIELD(_LongestSurvivedTimeDisplay).Alias("_BestTimeDisplay");
    FIELD(_TimeFormatter);
    FIELD(_VictoryRewardDisplay);
    FIELD(_OpenStageInfoWindowButton);
    FIELD(_StageInfoWindow);
    FIELD(_EnemyAttackModifierText);
    FIELD(_EnemyHealthModifierText);
    FIELD(_ModifierFormatter);
    FIELD(_StageEnemiesDisplay);
    FIELD(_DelayAfterChestArrivals);
}

REFLECT(CurrentStageDisplay, ALevelViewBehaviour) {
    FIELD(_StageDisplay).Required();
}

REFLECT(HighestUnlockedStageDisplayController, AViewBehaviour) {
    FIELD(_StageDisplay);
}

void StageDisplay::OnWake() {
    if (!_OpenStageInfoWindowButton) return;
    _OpenStageInfoWindowButton->ClickedSignal.AddListener(this, &StageDisplay::OpenInfoWindow);
}

void StageDisplay::OpenInfoWindow() {
    if (!_StageInfoWindow) return Log::Error("StageInfoWindow definition not assigned");
    // Before the first SetStage there is no stage, and a click does nothing.
    if (_currentStage) _StageInfoWindow->OpenWindow(New<StageInfoWindowContext>(_currentStage));
}

void StageDisplay::SetStage(StageInstance& stage, StageDiffMode stageDiffMode) {
    // Stored first, because the helpers below take the stage from here and not as a parameter.
    _currentStage = &stage;
    _Visual.ApplyPresets(stage.Definition()->Visual());
    ShowMode(stageDiffMode);
    ShowStarChests(stageDiffMode);
    if (_NumberText) _NumberText->SetText(std::to_string(stage.StageNumber()));
    ShowRecords(*stage.GetModeInstance(stageDiffMode));
    ShowVictoryReward(stageDiffMode);
    if (_StageEnemiesDisplay) _StageEnemiesDisplay->DisplayEnemies(stage.Definition()->GetAllEnemyDefinitions());
    ShowEnemyModifiers(stageDiffMode);
}

void StageDisplay::ShowMode(StageDiffMode mode) {
    if (_ModeMultiState) _ModeMultiState->ApplyState(mode);
    const auto world = AGame::TryGetService<WorldManager>();
    // Whether a mode is unlocked depends on the world's progress, so without a world manager the
    // toggle keeps its state.
    if (world && _IsStageDiffModeUnlockedToggle) {
        _IsStageDiffModeUnlockedToggle->SetState(world->IsStageDiffModeUnlocked(mode, _currentStage->StageIndex()));
    }
    if (_StageRequiredToHardModeText) {
        // The getter gives an index and the text needs a number, hence the 1: for stage index 0 it
        // returns 2, and the text gets 3.
        _StageRequiredToHardModeText->SetVariable("STAGE", _currentStage->StageIndexCompletedToUnlockHardMode() + 1);
    }
}

void StageDisplay::ShowStarChests(StageDiffMode mode) {
    const auto stars = std::ssize(_currentStage->GetModeInstance(mode)->Stars());
    // The slots are fixed and the stars vary: with three slots and two stars, slots 0 and 1 are
    // set up and shown, and slot 2 is hidden. Stars beyond the last slot are not shown.
    for (int index = 0; index < std::ssize(_StarChestDisplays); ++index) {
        StarChestDisplay& chest = *_StarChestDisplays[index];
        // Set up before it is switched on, so that a hidden slot does not come back with an
        // earlier stage's chest.
        if (index < stars) chest.Initialize(*_currentStage, mode, index);
        chest.Owner().SetActive(index < stars);
    }
}

void StageDisplay::ShowRecords(const StageModeWrapper& records) {
    // Health is a fraction, so 1 is a base at full health; a win at 0.9 leaves this off.
    if (_ToggleStageCleared) _ToggleStageCleared->SetState(records.BestHealth() >= 1);
    if (!_LongestSurvivedTimeDisplay) return;
    const TimeSpan time = records.LongestSurvivedTime();
    _LongestSurvivedTimeDisplay->SetText(
        _TimeFormatter ? _TimeFormatter->Format(time)
                       : DateTimeHelper::FormatTimeIntervalDigital(static_cast<float>(time.TotalSeconds())));
}

void StageDisplay::ShowVictoryReward(StageDiffMode mode) {
    if (!_VictoryRewardDisplay) return;
    // Cleared before the generator is looked up, so that changing to a mode without one removes
    // the last mode's reward.
    _VictoryRewardDisplay->CleanDisplay();
    // A mode without a generator pays nothing, and so shows nothing.
    const auto& generator = GameplayGlobalData::Instance()->GetRunRewardGenerator(mode);
    if (!generator) return;
    // Worked out as for a won run of this stage lasting 300 seconds, not from the player's own
    // record.
    _VictoryRewardDisplay->DisplayRewardGenerator(
        *generator, New<RunRewardContext>(_currentStage->StageIndex(), RunResultType::Win, 1, PREVIEW_RUN_SECONDS));
}

void StageDisplay::ShowEnemyModifiers(StageDiffMode mode) {
    // Without its formatter a label keeps its authored text.
    if ((!_EnemyAttackModifierText && !_EnemyHealthModifierText) || !_ModifierFormatter) return;
    std::string attack = "+0%";
    std::string health = attack;
    const auto& preset = AGame::Service<LevelManager>()->GetDifficultyScalingPresetForMode(mode);
    const auto scaling = preset->GetModifiersForStageIndex(_currentStage->StageIndex());
    // A factor reads as the change it makes: 1.21 is "+21%", and a stage at its base strength "+0%".
    const auto change = [this](const IFloatModifier& modifier) {
        const double value = modifier.Value();
        // Only a multiplier is measured from 1; the value of any other type goes to the formatter
        // as it is.
        return _ModifierFormatter->FormatValue(modifier.GetType() == ValueScalingType::Multiplier ? value - 1 : value);
    };
    // If several modifiers of one kind are present, the last one decides the label; they are not
    // added up. With none, the label stays at "+0%".
    for (const Ref<IModifier<>>& modifier : scaling->GetCurrentModifiers()) {
        if (const auto damage = Cast<DamageModifier>(modifier)) attack = change(*damage);
        if (const auto life = Cast<MaxHealthModifier>(modifier)) health = change(*life);
    }
    if (_EnemyAttackModifierText) _EnemyAttackModifierText->SetText(attack);
    if (_EnemyHealthModifierText) _EnemyHealthModifierText->SetText(health);
}

Task<> StageDisplay::TryPlayChestArrivalAnimations() {
    // All waiting chests take the locked look first, so that those later in the row do not give
    // themselves away while the first one plays.
    for (const Weak<StarChestDisplay>& chest : _StarChestDisplays) {
        if (chest->IsChestArrivalUnseen()) chest->SetVisualState(StarChestState::Locked);
    }
    for (const Weak<StarChestDisplay>& chest : _StarChestDisplays) {
        // A slot that this stage does not use still knows the chest of another.
        if (!chest->Owner().ActiveSelf() || !chest->IsChestArrivalUnseen()) continue;
        // Awaited one by one, so that arrivals do not overlap; the pause follows the last one too.
        // The token ties the wait to the life of this display.
        co_await chest->PlayChestArrivalAnimation();
        co_await DelayRealtime(_DelayAfterChestArrivals, DestroyToken());
    }
}

void CurrentStageDisplay::OnRunInstanceLinked(RunInstance& run) {
    // A run without a stage instance leaves the display as it was.
    if (const Ref<StageInstance> stage = run.LevelContext()->GetStageInstance()) {
        _StageDisplay->SetStage(*stage, StageDiffMode::Normal);
    }
}

void HighestUnlockedStageDisplayController::OnShow() {
    // Fetched anew at each showing. Without a world manager the method stops before Refresh, which
    // dereferences it.
    _worldManager = AGame::TryGetService<WorldManager>();
    if (!_worldManager) return;
    _worldManager->WorldProgressChangedSignal.AddListener(this, &HighestUnlockedStageDisplayController::Refresh);
    Refresh();
}

void HighestUnlockedStageDisplayController::OnHide() {
    if (!_worldManager) return;
    // Undoes what OnShow added, so that a hidden display is not refreshed and the next showing
    // does not listen twice.
    _worldManager->WorldProgressChangedSignal.RemoveListener(this, &HighestUnlockedStageDisplayController::Refresh);
}

void HighestUnlockedStageDisplayController::Refresh() {
    // Needs at least one unlocked stage, and takes the last in the list as the furthest: with
    // stages 1 to 4 unlocked in order, it shows 4.
    if (_StageDisplay) _StageDisplay->SetStage(*_worldManager->UnlockedStageInstances().back(), StageDiffMode::Normal);
}

}  // namespace Entities
