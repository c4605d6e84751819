/*
 * Answers questions about the current run for the condition system. Each evaluation looks up the
 * live services and scene again, so nothing is cached between calls. Without them the answer falls
 * back to false, to the Undefined state or to no value.
 */
#include "Entities/Level/LevelConditions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(IsSpecificRedadSkillPickedCondition, Object) {
    FIELD(_SkillDefinition);
}

REFLECT(IsSpecificRedadSpawnedCondition, Object) {
    FIELD(_RedadDefinition);
}

REFLECT(LevelStateCondition, ABoolCondition) {
    FIELD(_States);
}

REFLECT(PlayerHealthPercentageCondition, AFloatCondition) {}

bool IsSpecificRedadSkillPickedCondition::Evaluate() const {
    const auto skills = AGame::Service<SkillManager>();
    // An unset definition fails here, or it would match a skill whose own definition is null.
    if (!_SkillDefinition || !skills) return false;
    return std::ranges::any_of(skills->CurrentSkills(),
                               [&](const auto& skill) { return skill->Definition() == _SkillDefinition; });
}

bool IsSpecificRedadSpawnedCondition::Evaluate() const {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    if (!_RedadDefinition || !scene) return false;
    // Matches the very definition object that the tower uses, not one with equal settings.
    return std::ranges::any_of(scene->GetGridController()->CurrentTowers(),
                               [&](const RedadController* tower) { return _RedadDefinition == &tower->Definition(); });
}

bool LevelStateCondition::GetValue() const {
    const auto levels = AGame::Service<LevelManager>();
    if (!levels) return false;
    const Weak<LevelStateController> states = levels->LevelStates();
    // Listing Undefined makes this hold while there is no level; an empty list never holds.
    return std::ranges::count(_States, states ? states->CurrentStateType() : LevelStateType::Undefined) > 0;
}

std::optional<float> PlayerHealthPercentageCondition::TryGetValue() const {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    const Weak<PlayerController> player = scene ? scene->GetPlayerController() : nullptr;
    if (!player) return std::nullopt;
    const float maximum = player->MaxHealth();
    // 30 of 120 gives 0.25. A maximum of 0 gives 0 rather than a division by zero, and still
    // counts as a value.
    return maximum > 0 ? player->CurrentHealth() / maximum : 0;
}

}  // namespace Entities
