#include "Entities/Rewards/Redads/RedadRewardDisplays.h"

#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/Views/RedadDisplays.h"
#include "Entities/Loadout/Views/RedadMaterialDisplay.h"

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
    FIELD(_Amount);
}

void RedadUnlockRewardInstanceDisplay::Display(RedadUnlockReward& reward) {
    _RedadDisplay->SetRedad(*reward.RedadDefinition()->CreateInstance(1));
}

void RedadMaterialRewardInstanceDisplay::Display(RedadMaterialRewardInstance& reward) {
    _Visual.ApplyPresets(reward.Redad()->Visual());
    _Amount.UpdateDisplay(reward.Value());
    if (_RedadDisplay) _RedadDisplay->SetAmount(reward.MaterialAmount());
}

}  // namespace Entities
