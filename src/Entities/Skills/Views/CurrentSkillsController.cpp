#include "Entities/Skills/Views/CurrentSkillsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(CurrentSkillsController, AViewBehaviour) {
    FIELD(_SkillDisplays).Required();
}

void CurrentSkillsController::OnShow() {
    _SkillDisplays.TryFindAndIncludeExistingObjects();
    Refresh();
    AGame::Service<SkillManager>()->CurrentSkillsChanged.AddListener(this, &CurrentSkillsController::Refresh);
}

void CurrentSkillsController::OnHide() {
    if (const Weak<SkillManager> skills = AGame::Service<SkillManager>()) {
        skills->CurrentSkillsChanged.RemoveListener(this, &CurrentSkillsController::Refresh);
    }
}

void CurrentSkillsController::Refresh() {
    ShowSkills(_SkillDisplays, AGame::Service<SkillManager>()->CurrentSkills());
}

}  // namespace Entities
