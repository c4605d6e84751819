#pragma once

#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Entities {

/// Shows a kind of chest.
class ChestDisplay final : public Component {
    REFLECTED(ChestDisplay);

public:
    /// Null until one is set.
    const Ref<ChestDefinition>& GetChestDefinition() const { return _chest; }
    void SetChest(Ref<ChestDefinition> chest);

private:
    Weak<Text> _NameText;
    VisualSwitcherBundle _VisualSwitcher;

    Ref<ChestDefinition> _chest;
};

/// Shows a chest reward, with its count if that is more than one.
class ChestRewardInstanceDisplay final : public ARewardInstanceDisplay<ChestRewardInstance> {
    REFLECTED(ChestRewardInstanceDisplay);

    void Display(ChestRewardInstance& reward) override;

    Weak<ChestDisplay> _ChestDisplay;
    Weak<Text> _AmountDisplay;
};

}  // namespace Entities
