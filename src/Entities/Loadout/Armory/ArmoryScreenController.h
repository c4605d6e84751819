#pragma once

#include <vector>

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Entities/View/ScreenController.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class RedadInstance;
class RedadInstanceDisplay;

/// One tier of a tower, locked until it has stood on the wall.
class ArmoryRedadButton final : public AViewBehaviour {
    REFLECTED(ArmoryRedadButton);

public:
    static constexpr const char* LOCKED_STATE = "Locked";
    static constexpr const char* UNLOCKED_STATE = "Unlocked";

    void SetRedad(RedadInstance& redadInstance);

private:
    Weak<RedadInstanceDisplay> _RedadDisplay;
    Weak<Button> _Button;
    Weak<AMultiStateBehaviour> _LockedStatePreset;
};

/// One tower with all its tiers.
class ArmoryRedadSection final : public AViewBehaviour {
    REFLECTED(ArmoryRedadSection);

public:
    static constexpr const char* LOCKED_STATE = "Locked";
    static constexpr const char* UNLOCKED_STATE = "Unlocked";

    const Ref<ARedadDefinition<>>& RedadDefinition() const { return _redad; }
    void DisplayRedad(ARedadDefinition<>& redad);

private:
    VisualSwitcherBundle _Visual;
    std::vector<Weak<ArmoryRedadButton>> _RedadButtons;  ///< By tier.
    Weak<Text> _LevelUnlockText;                         ///< Its string has {level}.
    Weak<AMultiStateBehaviour> _LockedStatePreset;
    Weak<AToggleableBehaviour> _NotificationToggleState;

    Ref<ARedadDefinition<>> _redad;
};

/// The towers that profile levels unlock, in that order. Once the player leaves it, none of them is new.
class ArmoryScreenController final : public ScreenController {
    REFLECTED(ArmoryScreenController);

public:
    void PrepareScreen(const ScreenParams& paramList) override;
    void OnScreenClosing() override;
    void InstantiateRedadSections();
    void InstantiateRedadSection(SceneObject& parent, ARedadDefinition<>& redad);
    /// Empties both containers.
    void DestroyRedadSections();

private:
    Weak<SceneObject> _OwnedContainer;
    Weak<SceneObject> _LockedContainer;
    Ref<ArmoryRedadSection> _ArmoryRedadSectionTemplate;
};

}  // namespace Entities
