#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}
namespace Korrin {
class AProgressBarController;
}

namespace Entities {

class AvatarDefinition;
class AvatarSelectorScrollView;
class IAvatarManager;
class ILevelableProfileManager;
class IProfileManager;

/// The player's own window. Scrolling to an unlocked avatar puts it on.
class ProfileWindowController final : public WindowController<> {
    REFLECTED(ProfileWindowController);
    void OnShow() override;
    void OnHide() override;
    void ShowAvatars(AvatarDefinition& selected);
    void Select(const Ref<AvatarDefinition>& avatar);

    Weak<AvatarSelectorScrollView> _AvatarSelector;
    Weak<IAvatarManager> _avatarManager;  ///< Found at the first show.
};

/// The player's name as it was when the view was shown.
class PlayerNameDisplayController final : public AViewBehaviour {
    REFLECTED(PlayerNameDisplayController);
    void OnShow() override;

    Weak<Text> _PlayerNameText;
    Weak<IProfileManager> _profileManager;  ///< Found at the first show.
};

/// The level, and the way to the next one. Every part is optional.
class ProfileLevelDisplayController final : public AViewBehaviour {
    REFLECTED(ProfileLevelDisplayController);
    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Weak<AProgressBarController> _LevelProgressBar;
    Weak<Text> _LevelText;
    Weak<Text> _CurrentExpText;
    Weak<Text> _NextLevelExpText;
    Weak<ILevelableProfileManager> _levelManager;  ///< Found at the first show.
};

}  // namespace Entities
