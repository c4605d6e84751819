/*
 * Answers two questions about the running game: whether a skill choice is in progress, and whether
 * the run has a listed skill or a matching tower. The first is a requirement that passes
 * SkillManager's signal on as its own change of state; the second listens to nothing and is worked
 * out on each call.
 */
#include "Entities/Skills/SkillRequirements.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Skills/SkillScene.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(IsSkillChoiceInProgressRequirement, ABoolRequirement) {
    type.JsonName("IsSkillChoiceInProgressRequirement");
}

REFLECT(RunHasAnyCondition, Object) {
    FIELD(_Skills);
    FIELD(_Towers);
}

void IsSkillChoiceInProgressRequirement::RegisterListeners() {
    if (const Weak<SkillManager> skills = AGame::Service<SkillManager>()) {
        skills->SkillChoiceInProgressChangedSignal.AddListener(this, &ARequirement::DispatchStateChanged);
    }
}

void IsSkillChoiceInProgressRequirement::UnregisterListeners() {
    if (const Weak<SkillManager> skills = AGame::Service<SkillManager>()) {
        // Must name the same listener and method as the registration. The manager may already be
        // gone, and then there is nothing to remove.
        skills->SkillChoiceInProgressChangedSignal.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

bool IsSkillChoiceInProgressRequirement::GetValue() const {
    const Weak<SkillManager> skills = AGame::Service<SkillManager>();
    return skills && skills->IsSkillChoiceInProgress();
}

bool RunHasAnyCondition::Evaluate() const {
    return HasSkill() || HasTower();
}

bool RunHasAnyCondition::HasSkill() const {
    // Compares definitions, so the rarity of the held skill does not matter.
    return std::ranges::any_of(
        AGame::Service<SkillManager>()->CurrentSkills(),
        [this](const Ref<ASkillInstance>& skill) { return std::ranges::count(_Skills, skill->Definition()) > 0; });
}

bool RunHasAnyCondition::HasTower() const {
    const GridController* grid = SkillScene::TryGetGrid();
    if (!grid) return false;
    for (const RedadController* tower : grid->CurrentTowers()) {
        for (const Ref<AModifierApplyConstraint>& constraint : _Towers) {
            // One constraint that accepts one tower is enough; an empty _Towers matches none.
            if (constraint->CanApplyTo(*tower->Attachment())) return true;
        }
    }
    return false;
}

}  // namespace Entities
