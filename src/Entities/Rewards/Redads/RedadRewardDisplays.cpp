#include "Entities/Rewards/Redads/RedadRewardDisplays.h"

#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT(RedadUnlockRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_Visual);
}

REFLECT(RedadMaterialRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_Visual);
    FIELD(_Amount);
}

REFLECT(RedadMaterialPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_Amount);
}

void RedadUnlockRewardInstanceDisplay::Display(RedadUnlockReward& reward) {
    _Visual.ApplyPresets(reward.RedadDefinition()->GetVisuals(1));
}

void RedadMaterialRewardInstanceDisplay::Display(RedadMaterialRewardInstance& reward) {
    _Visual.ApplyPresets(reward.Redad()->Visual());
    _Amount.UpdateDisplay(reward.Value());
}

}  // namespace Entities
