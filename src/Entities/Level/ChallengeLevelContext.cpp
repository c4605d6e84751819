/*
 * Describes a challenge attempt to the level code by joining a season's challenge module with the
 * stage now being played. GoToStage builds that stage from the module's stage group, and the flow,
 * background and part of the visuals are then read from it. Whatever goes through Module() throws
 * when the season has no challenge, whereas the visuals, flow and background do without what is
 * absent.
 */
#include "Entities/Level/ChallengeLevelContext.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ChallengeLevelContext, ALevelContext) {
    FIELD(_seasonID).Json("seasonID");
}

ChallengeLevelContext::ChallengeLevelContext(Ref<SeasonIdentifier> seasonID, int startingStageIndex)
    : _seasonID(std::move(seasonID)), _startStageIndex(startingStageIndex) {
    // Without a season there is no module to take a stage from, and GoToStage would throw; the
    // stage stays null.
    if (_seasonID) GoToStage(0);
}

ChallengeLevelModule* ChallengeLevelContext::GetChallengeLevelModule() const {
    // Only a module that was found is kept. A failed search is repeated at the next call, so the
    // module may turn up later.
    if (_module || !_seasonID) return _module.Get();
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    if (!seasons) return nullptr;
    _module = seasons->TryGetModule<ChallengeLevelModule>(
        {}, [this](const SeasonInstance& season) { return SameSeason(season.ID().Get(), _seasonID.Get()); });
    return _module.Get();
}

ChallengeLevelModule& ChallengeLevelContext::Module() const {
    ChallengeLevelModule* module = GetChallengeLevelModule();
    if (!module) throw Exception("Season {} has no challenge", _seasonID ? _seasonID->ToString() : "(none)");
    return *module;
}

Ref<StageGroup> ChallengeLevelContext::GetStageGroup() const {
    return Module().StageGroup();
}

void ChallengeLevelContext::GoToStage(int indexWithinAttempt) {
    _currentStageIndexWithinAttempt = indexWithinAttempt;
    // Read after the index above is set, because it is derived from it: an attempt begun at index
    // 4 and now at 2 plays global index 6, which is stage number 7.
    const int global = CurrentStageIndexGlobal();
    _currentStageInstance = New<StageInstance>(GetStageGroup()->GetStageDefinition(global), global);
    CurrentWaveIndex = 0;
}

std::string ChallengeLevelContext::StageGroupAnalyticsID() const {
    const Ref<StageGroup> group = GetStageGroup();
    return group ? group->UniqueID() : "";
}

int ChallengeLevelContext::RedadCountLimit() const {
    return Module().RedadCountLimit();
}

Ref<SkillChoiceWindowContext> ChallengeLevelContext::SkillChoiceContext() const {
    // Counted within the attempt, so one that starts on a higher floor still opens with the
    // initial choice.
    return _currentStageIndexWithinAttempt == 0 ? Module().InitialSkillChoice() : Module().SubsequentSkillChoices();
}

Ref<ALevelFlowDefinition> ChallengeLevelContext::LevelFlowDefinition() const {
    if (!_currentStageInstance || !_currentStageInstance->Definition()) return nullptr;
    return _currentStageInstance->Definition()->Flow();
}

std::vector<Ref<ALevelMutator>> ChallengeLevelContext::GetLevelMutators() const {
    return Module().LevelMutators();
}

std::vector<const VisualPresetBundle*> ChallengeLevelContext::GetVisualBundle() const {
    std::vector<const VisualPresetBundle*> bundles;
    const ChallengeLevelModule* module = GetChallengeLevelModule();
    if (const SeasonInstance* season = module ? module->ParentSeason() : nullptr) {
        if (const auto* look = season->TryGetModule<VisualPresetSeasonModule>()) bundles.push_back(&look->Presets());
    }
    if (_currentStageInstance && _currentStageInstance->Definition()) {
        bundles.push_back(&_currentStageInstance->Definition()->Visual());
    }
    // The season's look comes before the stage's. Both pointers are borrowed from their owners,
    // and the list is empty when neither is there.
    return bundles;
}

Ref<TextureScrollerPreset> ChallengeLevelContext::GetBackgroundScrollerPreset() const {
    return _currentStageInstance && _currentStageInstance->Definition()
               ? _currentStageInstance->Definition()->BackgroundScrollerPreset()
               : nullptr;
}

}  // namespace Entities
