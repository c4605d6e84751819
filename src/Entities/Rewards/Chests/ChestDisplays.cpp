/*
 * Shows a chest's name and visuals, and for a chest reward also its amount.
 */
#include "Entities/Rewards/Chests/ChestDisplays.h"

#include "Engine/Text/Text.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"

namespace Entities {

REFLECT(ChestDisplay, Component) {
    FIELD(_NameText);
    FIELD(_VisualSwitcher);
}

REFLECT(ChestRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_ChestDisplay).Required();
    FIELD(_AmountDisplay);
}

// The chest must not be null, since its visuals are read without a check.
void ChestDisplay::SetChest(Ref<ChestDefinition> chest) {
    _chest = std::move(chest);
    if (_NameText) _NameText->SetString(_chest->NameLocalized());
    _VisualSwitcher.ApplyPresets(_chest->VisualPreset());
}

void ChestRewardInstanceDisplay::Display(ChestRewardInstance& reward) {
    _ChestDisplay->SetChest(reward.GetChestDefinition());
    if (!_AmountDisplay) return;
    // A single chest hides the number; an amount of 3 shows "3".
    _AmountDisplay->Owner().SetActive(reward.Amount() > 1);
    _AmountDisplay->SetText(std::to_string(reward.Amount()));
}

}  // namespace Entities
