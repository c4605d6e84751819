/*
 * Follows the run's experience pocket and turns its changes into level-ups and a progress bar.
 * Initialize picks the level table, subscribes to the pocket and the skill manager, and enters the
 * run's current level; Terminate takes the listeners off again. EnterLevel stores the price of the
 * next level in _required, which both the level-up check and the bar rely on, so it must run after
 * each change of level.
 */
#include "Entities/Level/PlayerLevelController.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Flow/InGameLevelDefinition.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(PlayerLevelController, Component) {
    FIELD(_DefaultInGameLevelDefinition).Required();
    FIELD(_PlayerXpCurrencyDefinition).Required();
    FIELD(_XpProgressBar).Required();
    FIELD(_LevelText);
    FIELD(_ToggleFullVisual);
    FIELD(_ToggleVisible);
}

void PlayerLevelController::Initialize(RunInstance& run) {
    _run = &run;
    const auto wallet = AGame::Service<ICurrencyManager>();
    const auto skills = AGame::Service<SkillManager>();
    if (!wallet) Log::Error("Currency manager not found");
    if (!skills) Log::Error("Skill manager not found");
    // With either service missing, this call adds no listener and sets no price.
    if (!wallet || !skills) return;

    const Ref<AStageDefinition> stage = run.Stage()->Definition();
    const auto campaignStage = Cast<CampaignStageDefinition>(stage);
    _overrideDefinition = campaignStage ? campaignStage->OverrideInGameLevelingDefinition() : nullptr;
    // Worked out once here, then passed to each price lookup in EnterLevel.
    _experiencePool = run.LevelContext()->LevelFlowDefinition()->GetTotalXp(stage->UnitPresets());

    _experience = wallet->GetCurrencyPocket(_PlayerXpCurrencyDefinition);
    _experience->SignalOnCurrencyChange.AddListener(this, &PlayerLevelController::OnExperienceChanged);
    skills->SkillChoiceInProgressChangedSignal.AddListener(this,
                                                           &PlayerLevelController::OnSkillChoiceInProgressChanged);
    // EnterLevel comes first because UpdateDisplay divides by the price it sets. It reads the
    // level from the run, so a run that is already at a higher level gets the price of that level.
    EnterLevel();
    UpdateDisplay();
}

void PlayerLevelController::Terminate() {
    if (_experience)
        _experience->SignalOnCurrencyChange.RemoveListener(this, &PlayerLevelController::OnExperienceChanged);
    if (const auto skills = AGame::Service<SkillManager>()) {
        skills->SkillChoiceInProgressChangedSignal.RemoveListener(
            this, &PlayerLevelController::OnSkillChoiceInProgressChanged);
    }
    _overrideDefinition = nullptr;
    _run = nullptr;
}

const InGameLevelDefinition& PlayerLevelController::OverrideInGameLevelDefinition() const {
    return _overrideDefinition ? *_overrideDefinition : *_DefaultInGameLevelDefinition;
}

bool PlayerLevelController::IsBelowMaximalLevel() const {
    // Strictly below: with a maximum of 5, a run at level 4 can still rise to 5, and there it
    // stops.
    return _run->PlayerInGameLevel() < OverrideInGameLevelDefinition().MaximalLevel();
}

void PlayerLevelController::EnterLevel() {
    const int level = _run->PlayerInGameLevel();
    const Ref<SkillChoiceWindowContext> context = _run->LevelContext()->SkillChoiceContext();
    const SkillChoiceType choice = context ? context->GetSkillChoiceType() : SkillChoiceType::DefaultOnLevelUp;
    _required = OverrideInGameLevelDefinition().GetRequiredXpForLevel(level, _experiencePool).Value();
    if (_LevelText) _LevelText->SetText(Format("{0}", level + 1));
    // Hidden at the maximal level, and under MultiOnBattleStart, where CheckForLevelUp spends
    // nothing.
    if (_ToggleVisible)
        _ToggleVisible->SetState(IsBelowMaximalLevel() && choice != SkillChoiceType::MultiOnBattleStart);
}

void PlayerLevelController::OnExperienceChanged() {
    CheckForLevelUp();
    UpdateDisplay();
}

void PlayerLevelController::CheckForLevelUp() {
    // The null check of _run must stay ahead of IsBelowMaximalLevel, which dereferences it.
    if (!_run || !_run->LevelContext() || _experience->Value() < _required || !IsBelowMaximalLevel()) return;
    const Ref<SkillChoiceWindowContext> choice = _run->LevelContext()->SkillChoiceContext();
    if (!choice || choice->GetSkillChoiceType() != SkillChoiceType::DefaultOnLevelUp) return;

    // The spend comes back here for what is left over, so the level and its price must have moved on by then.
    const int price = _required;
    _run->SetPlayerInGameLevel(_run->PlayerInGameLevel() + 1);
    EnterLevel();
    // One gain can pay for several levels. With 25 held and prices of 10 and then 12, this leaves
    // 15; the nested call finds 15 enough for 12 and leaves 3, which buys nothing more. The nested
    // call asks for its skill window before this one does.
    _experience->Add(-price);
    AGame::Service<SkillManager>()->OpenSkillChoiceWindow(choice, "", false);
}

void PlayerLevelController::UpdateDisplay() {
    // The casts keep the fraction: 3 of 12 shows 0.25. A price of 0 shows a full bar instead of
    // dividing by zero.
    _XpProgressBar->SetValue(_required > 0 ? static_cast<float>(_experience->Value()) / static_cast<float>(_required)
                                           : 1);
}

void PlayerLevelController::OnSkillChoiceInProgressChanged() {
    if (_ToggleFullVisual) _ToggleFullVisual->SetState(AGame::Service<SkillManager>()->IsSkillChoiceInProgress());
}

}  // namespace Entities
