#include "Entities/Skills/SkillRequirements.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(IsSkillChoiceInProgressRequirement, ABoolRequirement) {
    type.JsonName("IsSkillChoiceInProgressRequirement");
}

void IsSkillChoiceInProgressRequirement::RegisterListeners() {
    if (const Weak<SkillManager> skills = AGame::Service<SkillManager>()) {
        skills->SkillChoiceInProgressChangedSignal.AddListener(this, &ARequirement::DispatchStateChanged);
    }
}

void IsSkillChoiceInProgressRequirement::UnregisterListeners() {
    if (const Weak<SkillManager> skills = AGame::Service<SkillManager>()) {
        skills->SkillChoiceInProgressChangedSignal.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

bool IsSkillChoiceInProgressRequirement::GetValue() const {
    const Weak<SkillManager> skills = AGame::Service<SkillManager>();
    return skills && skills->IsSkillChoiceInProgress();
}

}  // namespace Entities
