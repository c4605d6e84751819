#pragma once

#include "Entities/Prelude.h"
#include "Entities/Profile/AvatarRewards.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

class IAvatarManager;

/// Shows an avatar, and whether it is locked.
class AvatarDisplay final : public AViewBehaviour {
    REFLECTED(AvatarDisplay);

public:
    const Ref<AvatarDefinition>& CurrentAvatar() const { return _currentAvatar; }
    /// Null is ignored.
    void SetAvatar(const Ref<AvatarDefinition>& avatar);

private:
    VisualSwitcherBundle _Switcher;
    Weak<AToggleableBehaviour> _LockedToggle;
    Ref<AvatarDefinition> _currentAvatar;
};

/// Shows an avatar that is a reward.
class AvatarRewardInstanceDisplay final : public ARewardInstanceDisplay<AvatarRewardInstance> {
    REFLECTED(AvatarRewardInstanceDisplay);
    void Display(AvatarRewardInstance& reward) override;

    Weak<AvatarDisplay> _Display;
};

/// Shows the avatar that the player has chosen.
class PlayerAvatarDisplayController final : public AViewBehaviour {
    REFLECTED(PlayerAvatarDisplayController);
    void OnShow() override;
    void OnHide() override;
    void Show(AvatarDefinition& avatar);

    Weak<VisualPresetDisplay> _Visuals;
    Weak<IAvatarManager> _avatarManager;  ///< Found at the first show.
};

}  // namespace Entities
