#pragma once

#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Views/BuildingDisplays.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {
class AMultiStateBehaviour;
class CurrencyDisplay;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

/// The names are the ids of the display's states.
enum class UpgradingState { Locked, MaxLevel, Available, Upgrading };

/// A building's level, and the way to the next one.
class BuildingUpgradeDisplay final : public ABaseBuildingModuleDisplay<UpgradingModule> {
    REFLECTED(BuildingUpgradeDisplay);

    void OnWake() override;
    void DisplayModule(UpgradingModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();
    void OnUpgradeClicked();
    void OnSkipClicked();

    Weak<Text> _Level;
    Weak<Text> _UpgradeDurationText;
    Ref<ATimeFormatter> _TimeFormatter;
    Weak<AMultiStateBehaviour> _UpgradingState;
    Weak<Button> _UpgradeButton;
    std::vector<Weak<CurrencyDisplay>> _UpgradeCostDisplay;
    Weak<Button> _SkipUpgradeButton;
    Weak<SimpleTimerView> _UpgradeTimer;
    Weak<Text> _StageUnlockText;
    Weak<AToggleableBehaviour> _HasEnoughCurrencyForUpgradeToggle;
};

/// The price of finishing an upgrade now, and the button that pays it and closes the window. The price is what a tap
/// would charge: it follows the upgrade's start and the minutes that run down while the window stands.
class SkipUpgradeDisplay final : public ABaseBuildingModuleDisplay<UpgradingModule> {
    REFLECTED(SkipUpgradeDisplay);

    void OnWake() override;
    void OnFrameUpdate() override;
    void DisplayModule(UpgradingModule& module) override;
    void OnSkipClicked();

    Weak<Button> _SkipButton;
    Weak<CurrencyDisplay> _SkipCostDisplay;
};

}  // namespace Entities
