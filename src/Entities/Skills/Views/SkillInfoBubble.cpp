/*
 * Carries a card's skill into a bubble: the button copies it into Data when a definition is
 * requested, and the controller passes that data to its own display.
 */
#include "Entities/Skills/Views/SkillInfoBubble.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Entities/Skills/Views/SkillDisplay.h"

namespace Entities {

REFLECT(SkillInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_Display);
}

REFLECT(SkillInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_Display).Required();
}

Ref<IInfoBubbleDefinition> SkillInfoBubbleButton::TryGetBubbleDefinition() {
    // Read anew on each request, since the card may have been given another skill.
    if (_Display) Data = _Display->Skill();
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void SkillInfoBubbleController::SetDefinition(SkillInfoBubbleDefinition& definition) {
    AInfoBubbleController::SetDefinition(definition);
    _Display->SetSkill(definition.Data);
}

}  // namespace Entities
