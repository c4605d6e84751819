/*
 * Fills in the widgets for tower unlocks and tower materials. The two instance displays read a
 * reward that already exists, while the preset display asks its preset for an amount in the given
 * context and prints it as text. The unlock display has no fallback: its reward must carry a
 * tower, since the definition is dereferenced to build a temporary instance.
 */
#include "Entities/Rewards/Redads/RedadRewardDisplays.h"

#include "Engine/Text/Text.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/Views/RedadDisplays.h"
#include "Entities/Loadout/Views/RedadMaterialDisplay.h"
#include "Entities/Rewards/Wrappers/RewardWrapper.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(RedadUnlockRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_RedadDisplay).Required();
}

REFLECT(RedadMaterialRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_Visual);
    FIELD(_Amount);
    FIELD(_RedadDisplay);
}

REFLECT(RedadMaterialPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_AmountText);
    FIELD(_NumberFormatter);
}

void RedadMaterialPresetDisplay::DisplayRewardInternal(IRedadMaterialRewardPreset& preset,
                                                       const GeneratorContext& context) {
    // The amount is generated only if the toggleable field yields a text, so with the field off
    // the preset is not asked at all.
    if (const Weak<Text> text = _AmountText.EvaluateField())
        text->SetText(FormatRewardAmount(_NumberFormatter.Get(), preset.GenerateAmount(context)));
}

void RedadUnlockRewardInstanceDisplay::Display(RedadUnlockReward& reward) {
    _RedadDisplay->SetRedad(*reward.RedadDefinition()->CreateInstance(1));
}

void RedadMaterialRewardInstanceDisplay::Display(RedadMaterialRewardInstance& reward) {
    _Visual.ApplyPresets(reward.Redad()->Visual());
    _Amount.UpdateDisplay(reward.Value());
    if (_RedadDisplay) _RedadDisplay->SetAmount(reward.GetAmount());
}

}  // namespace Entities
