#pragma once

#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class LoadoutRedadDisplay;

/// All about one tower; here the player upgrades and equips it.
class LoadoutRedadWindowController final : public WindowController<ARedadDefinition<>> {
    REFLECTED(LoadoutRedadWindowController);

public:
    ARedadDefinition<>& CurrentRedad() const { return CurrentContext(); }
    /// Every card takes the redad.
    void PrepareToOpenWindow(ARedadDefinition<>& redad) override;
    /// The window's own toggles.
    void UpdateDisplays();
    void PlayUpgradeAnimation();
    void OnUpgradeClicked();
    void OnEquipClicked();

private:
    void OnWake() override;
    void OnDestroy() override;
    /// A tap on the greyed button says how many cards the next level still needs.
    void OnUpgradeRefused();

    std::vector<Weak<LoadoutRedadDisplay>> _RedadDisplays;
    Weak<Button> _UpgradeButton;
    Weak<Button> _EquipButton;
    Weak<AToggleableBehaviour> _CanUpgradeToggle;
    Weak<AToggleableBehaviour> _HasEnoughMaterialToUpgradeToggle;
    Weak<AToggleableBehaviour> _IsEquippedToggle;
    Weak<AToggleableBehaviour> _MaxLevelToggle;
    Weak<AMultiStateBehaviour> _RedadCategoryState;
    Weak<TweenAnimationController> _UpgradeAnimation;
    LocalizedString _CardsMissingText;          ///< With `{cards}`.
    LocalizedString _CardsAndCoinsMissingText;  ///< With `{cards}` and `{coins}`, when the coins are short as well.
};

}  // namespace Entities
