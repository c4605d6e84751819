/*
 * Answers a level's questions about a campaign stage: its flow, visuals, background and analytics
 * names. The constructor copies the definition and index out of the stage instance and does not
 * keep the instance, which GetStageInstance() looks up again by index through the WorldManager.
 * The getters that need the definition return null or an empty list when there is none.
 */
#include "Entities/Level/StageLevelContext.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(StageLevelContext, ALevelContext) {
    type.JsonName("WorldLvlCtx");
    // Data is stored under these JSON names, so they are independent of the field names. The skill
    // choice context is not among the fields; the constructor makes a new one.
    FIELD(_stageDefinition).Json("world");
    FIELD(_stageIndex).Json("worldIndex");
    FIELD(_diffMode).Json("mode");
}

StageLevelContext::StageLevelContext(const Ref<StageInstance>& stage, StageDiffMode mode)
    : _diffMode(mode), _skillChoiceContext(New<SkillChoiceWindowContext>()) {
    // Without a stage the definition stays null and the index 0, so StageNumber() still gives 1.
    if (!stage) return;
    _stageDefinition = stage->Definition();
    _stageIndex = stage->StageIndex();
}

std::string StageLevelContext::GameModeAnalyticsID() const {
    // The Normal mode, for example, gives "campaign_normal".
    return "campaign_" + Strings::ToLower(EnumName(_diffMode));
}

std::string StageLevelContext::StageGroupAnalyticsID() const {
    const Ref<StageGroup> group = AGame::Service<WorldManager>()->GetStageGroup();
    return group ? group->UniqueID() : "";
}

Ref<StageInstance> StageLevelContext::GetStageInstance() const {
    return AGame::Service<WorldManager>()->GetOrCreateStageInstance(_stageIndex);
}

Ref<ALevelFlowDefinition> StageLevelContext::LevelFlowDefinition() const {
    return _stageDefinition ? _stageDefinition->Flow() : nullptr;
}

std::vector<Ref<ALevelMutator>> StageLevelContext::GetLevelMutators() const {
    return {};
}

std::vector<const VisualPresetBundle*> StageLevelContext::GetVisualBundle() const {
    if (!_stageDefinition) return {};
    return {&_stageDefinition->Visual()};
}

Ref<TextureScrollerPreset> StageLevelContext::GetBackgroundScrollerPreset() const {
    return _stageDefinition ? _stageDefinition->BackgroundScrollerPreset() : nullptr;
}

}  // namespace Entities
