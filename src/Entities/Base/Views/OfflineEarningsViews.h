#pragma once

#include "Entities/Base/Modules/OfflineEarningsModule.h"
#include "Entities/Base/Views/BuildingDisplays.h"
#include "Korrin/CustomUI/DynamicObjectList.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AMultiStateBehaviour;
class AProgressBarController;
class CurrencyDefinitionDisplay;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

/// One thing that offline earnings gather: how much each interval, how much so far, and how much at most.
class OfflineEarningsEntryDisplayController final : public Component {
    REFLECTED(OfflineEarningsEntryDisplayController);

public:
    /// The names are the ids of the controller's states.
    enum class EntryType { Currency, Material, Blueprints };

    void SetEntry(const AOfflineEarningsEntry* entry, const OfflineEarningsRewardData& data, int currentLevel);

private:
    Weak<Text> _AmountPerIntervalText;
    Weak<Text> _CurrentAmountText;
    Weak<Text> _MaxAmountText;
    Weak<AProgressBarController> _ProgressBar;
    Weak<AMultiStateBehaviour> _EntryTypeMultistate;
    Weak<CurrencyDefinitionDisplay> _CurrencyDisplay;
    Weak<Text> _UnlockedAtLevelText;
    Weak<AToggleableBehaviour> _IsLockedToggle;
};

/// An offline-earnings building's store, with its claim.
class OfflineEarningsDisplay final : public ABaseBuildingModuleDisplay<OfflineEarningsModule> {
    REFLECTED(OfflineEarningsDisplay);

    void OnWake() override;
    void OnDestroy() override;
    void DisplayModule(OfflineEarningsModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();
    void OnClaimAll();

    Weak<Button> _ClaimAllButton;
    Weak<SimpleTimerView> _FullGenerationTimer;
    Weak<AToggleableBehaviour> _IsClaimableToggle;
    Weak<AToggleableBehaviour> _IsAllGeneratedToggle;
    DynamicObjectList<OfflineEarningsEntryDisplayController> _RewardEntries;
};

/// The same entries in a fixed list of controllers.
class OfflineEarningsRewardsDisplay final : public ABaseBuildingModuleDisplay<OfflineEarningsModule> {
    REFLECTED(OfflineEarningsRewardsDisplay);

    void DisplayModule(OfflineEarningsModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();

    std::vector<Weak<OfflineEarningsEntryDisplayController>> _EntryDisplays;
};

}  // namespace Entities
