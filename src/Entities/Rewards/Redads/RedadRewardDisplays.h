#pragma once

#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/Loadout/RedadMaterialRewardPresets.h"
#include "Entities/Rewards/Redads/RedadUnlockReward.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {}

namespace Entities {

class RedadInstanceDisplay;
class RedadMaterialDisplay;

/// Shows an unlocked tower at its first tier.
class RedadUnlockRewardInstanceDisplay final : public ARewardInstanceDisplay<RedadUnlockReward> {
    REFLECTED(RedadUnlockRewardInstanceDisplay);

    void Display(RedadUnlockReward& reward) override;

    Weak<RedadInstanceDisplay> _RedadDisplay;
};

/// Shows materials: their tower, and how many.
class RedadMaterialRewardInstanceDisplay final : public ARewardInstanceDisplay<RedadMaterialRewardInstance> {
    REFLECTED(RedadMaterialRewardInstanceDisplay);

    void Display(RedadMaterialRewardInstance& reward) override;

    VisualSwitcherBundle _Visual;
    MinMaxDisplay<> _Amount;
    Weak<RedadMaterialDisplay> _RedadDisplay;  ///< For a reward that has been claimed: the stock that it went into.
};

/// Shows how many materials a preset pays, over all towers.
class RedadMaterialPresetDisplay final : public ARewardPresetDisplay<IRedadMaterialRewardPreset> {
    REFLECTED(RedadMaterialPresetDisplay);

public:
    /// The one shown last.
    const Ref<IRedadMaterialRewardPreset>& CurrentPreset() const { return RewardPreset(); }

protected:
    void DisplayRewardInternal(IRedadMaterialRewardPreset& preset, const GeneratorContext& context) override;

private:
    ToggleableField<Weak<Text>> _AmountText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

}  // namespace Entities
