/*
 * Fills the chest bubble with the rewards its chest can give, and supplies the chest from two
 * kinds of button. Either button puts its chest into Data before handing over to the base class,
 * and the controller reads the chest from the definition it is given.
 */
#include "Entities/WorldProgress/Views/ChestContentInfoBubble.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/Views/StarChestDisplay.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"

namespace Entities {

REFLECT(ChestContentInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_MultiRewardDisplay);
}

REFLECT(ChestContentInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_ChestDefinition);
}

REFLECT(StarChestContentInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_StarChestDisplay);
}

void ChestContentInfoBubbleController::SetDefinition(ChestContentInfoBubbleDefinition& definition) {
    AInfoBubbleController::SetDefinition(definition);
    if (!_MultiRewardDisplay) return;
    // Cleared before the chest is checked, so that a bubble reused without one does not keep the
    // previous chest's rewards.
    _MultiRewardDisplay->CleanDisplay();
    if (!definition.Data) return Log::Error("Chest content info bubble opened without valid chest definition");
    _MultiRewardDisplay->DisplayRewardGenerator(*definition.Data->RewardGenerator());
}

Ref<IInfoBubbleDefinition> ChestContentInfoBubbleButton::TryGetBubbleDefinition() {
    // With no chest assigned, Data stays as it is.
    if (_ChestDefinition) Data = _ChestDefinition;
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

Ref<IInfoBubbleDefinition> StarChestContentInfoBubbleButton::TryGetBubbleDefinition() {
    // Asked for at every call, because the display may have been given another stage's chest since
    // the last one.
    if (_StarChestDisplay) Data = _StarChestDisplay->GetChestDefinition();
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

}  // namespace Entities
