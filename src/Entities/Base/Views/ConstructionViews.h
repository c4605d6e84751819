#pragma once

#include "Entities/Base/Modules/ConstructionModule.h"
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

/// What a locked building waits for: a stage, or something else.
class ConstructionLockedView final : public Component {
    REFLECTED(ConstructionLockedView);

public:
    void SetUnlockRequirement(const Ref<IRequirement>& requirement);

private:
    Weak<Text> _UnlockedAtStageText;
    Weak<AToggleableBehaviour> _LockedWithStageToggle;
};

/// The construction part of a building's window: its state, cost, duration and timer.
class ConstructionModuleDisplay final : public ABaseBuildingModuleDisplay<ConstructionModule> {
    REFLECTED(ConstructionModuleDisplay);

    void OnWake() override;
    void DisplayModule(ConstructionModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();
    void OnConstructionClicked();

    Weak<Button> _ConstructionButton;
    Weak<SimpleTimerView> _ConstructionTimer;
    Weak<AMultiStateBehaviour> _ConstructionState;
    std::vector<Weak<CurrencyDisplay>> _CostDisplay;
    Weak<Text> _ConstructionDurationText;
    Ref<ATimeFormatter> _TimeFormatter;
    Weak<ConstructionLockedView> _LockedStateView;
};

}  // namespace Entities
