#include "Entities/Level/RunConditions.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(CurrentSkillCountRequirement, AIntRequirement) {
    type.JsonName("SkillCountReq");
}

REFLECT(IsCurrentStageClearedCondition, Object) {}

void CurrentSkillCountRequirement::RegisterListeners() {
    const auto skills = AGame::Service<SkillManager>();
    if (!skills) return Log::Error("SkillManager service is not available.");
    skills->CurrentSkillsChanged.AddListener(this, &ARequirement::DispatchStateChanged);
}

void CurrentSkillCountRequirement::UnregisterListeners() {
    if (const auto skills = AGame::Service<SkillManager>()) {
        skills->CurrentSkillsChanged.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

std::optional<int> CurrentSkillCountRequirement::TryGetValue() const {
    const auto skills = AGame::Service<SkillManager>();
    if (!skills) return std::nullopt;
    return static_cast<int>(skills->CurrentSkills().size());
}

bool IsCurrentStageClearedCondition::Evaluate() const {
    const auto levels = AGame::Service<LevelManager>();
    return levels && levels->CurrentRunInstance() && levels->CurrentRunInstance()->IsStageCleared();
}

}  // namespace Entities
