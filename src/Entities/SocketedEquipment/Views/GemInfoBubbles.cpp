/*
 * Feeds the info bubbles of gems and of gem rewards. A button refreshes its Data from the linked
 * display at the moment the definition is asked for, then hands over to the base class; the
 * controller passes the definition's data on to a display inside the bubble.
 */
#include "Entities/SocketedEquipment/Views/GemInfoBubbles.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"

namespace Entities {

REFLECT(GemInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_GemDisplay);
}

REFLECT(GemInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_GemDisplay).Required();
}

REFLECT(GemRewardPresetInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_GemRewardPresetDisplay);
}

REFLECT(GemRewardPresetInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_GemRewardPresetDisplay).Required();
}

Ref<IInfoBubbleDefinition> GemInfoBubbleButton::TryGetBubbleDefinition() {
    // Read again at every request, so the bubble follows a display that has since been given
    // another gem. With no display linked, Data keeps what it held.
    if (_GemDisplay) Data = _GemDisplay->GetGemInstance();
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void GemInfoBubbleController::SetDefinition(GemInfoBubbleDefinition& definition) {
    _GemDisplay->SetGem(definition.Data.Get());
}

Ref<IInfoBubbleDefinition> GemRewardPresetInfoBubbleButton::TryGetBubbleDefinition() {
    if (_GemRewardPresetDisplay) Data = _GemRewardPresetDisplay->RewardPreset();
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void GemRewardPresetInfoBubbleController::SetDefinition(GemRewardPresetInfoBubbleDefinition& definition) {
    // DisplayReward takes a reference, so a definition without data leaves the display as it was.
    if (definition.Data) _GemRewardPresetDisplay->DisplayReward(*definition.Data, GeneratorContext{});
}

}  // namespace Entities
