/*
 * Fills a list of skill cards from the skill service's current skills. The list is built once on
 * waking, drawn afresh on showing, and follows the service's change signal until the view is
 * hidden.
 */
#include "Entities/Skills/Views/CurrentSkillsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(CurrentSkillsController, AViewBehaviour) {
    FIELD(_DisplayRoot).Required();
    FIELD(_SkillDisplayTemplate).Required();
}

void CurrentSkillsController::OnWake() {
    // The cards already under the root are used first.
    _skillDisplays = DynamicObjectList<SkillDisplay>(_SkillDisplayTemplate, _DisplayRoot.Get());
    _skillDisplays.TryFindAndIncludeExistingObjects();
    AViewBehaviour::OnWake();
}

void CurrentSkillsController::OnShow() {
    // Needed besides the listener, since changes made while the view was hidden raised no refresh
    // here.
    Refresh();
    AGame::Service<SkillManager>()->CurrentSkillsChanged.AddListener(this, &CurrentSkillsController::Refresh);
}

void CurrentSkillsController::OnHide() {
    if (const Weak<SkillManager> skills = AGame::TryGetService<SkillManager>()) {
        skills->CurrentSkillsChanged.RemoveListener(this, &CurrentSkillsController::Refresh);
    }
}

void CurrentSkillsController::Refresh() {
    ShowSkills(_skillDisplays, AGame::Service<SkillManager>()->CurrentSkills());
}

}  // namespace Entities
