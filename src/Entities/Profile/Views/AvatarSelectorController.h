#pragma once

#include "Entities/Prelude.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/CustomUI/IClickableComponent.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}
namespace Korrin {
class AToggleableBehaviour;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

/// One button of an AvatarSelectorController.
class AvatarSelectController final : public Component, public IClickableComponent {
    REFLECTED(AvatarSelectController);

public:
    const Ref<AvatarDefinition>& Avatar() const { return _avatar; }
    void SetAvatar(const Ref<AvatarDefinition>& avatar, bool isSelected);

    /// Kept for views that choose on their own; the list hears of a choice through the item's click.
    Signal<> SelectSignal;

private:
    void OnWake() override;

    Weak<AToggleableBehaviour> _IsSelectedToggle;
    Weak<VisualPresetDisplay> _Visuals;
    Weak<Button> _SelectButton;
    Ref<AvatarDefinition> _avatar;
};

/// A plain list of avatars to tap.
class AvatarSelectorController final : public AViewBehaviour {
    REFLECTED(AvatarSelectorController);

public:
    void SetAvatars(const Ref<AvatarDefinition>& selectedAvatar, const std::vector<Ref<AvatarDefinition>>& avatars);

    Signal<Ref<AvatarDefinition>> OnAvatarSelected;

private:
    void OnWake() override;

    DynamicButtonList<AvatarSelectController> _AvatarList;
};

}  // namespace Entities
