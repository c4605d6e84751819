#pragma once

#include "Entities/Seasons/CurrencySeasonModules.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {
class AToggleableBehaviour;
class RewardInstanceDisplayController;
}  // namespace Korrin

namespace Entities {

/// Pays, at a moment when the player sees it, what the season currencies that are cleared by hand were worth in every
/// season that has ended: one claim, one window, and each module marked once its claim went through. The balances are
/// left as they are, and modules that reset themselves pay on their own.
class TryClearSeasonCurrenciesAndCompensate final : public AQueueableTask {
    REFLECTED(TryClearSeasonCurrenciesAndCompensate);

public:
    Task<> Execute(CancellationToken token) override;
    /// The ended seasons' modules that clear by hand and have not been paid, one a season.
    static std::vector<ResetCurrencyOnSeasonEndModule*> ModulesToCompensate();

private:
    Ref<WindowDefinition> _CompensationWindow;
};

/// Holds while an ended season has a currency cleared by hand that has not been paid for: the compensation task waits
/// in the popup queue only then.
class SeasonCompensationDueCondition final : public ABoolCondition {
    REFLECTED(SeasonCompensationDueCondition);

protected:
    bool GetValue() const override { return !TryClearSeasonCurrenciesAndCompensate::ModulesToCompensate().empty(); }
};

/// Shows what the ended seasons' currencies paid; the reward was granted before it opened, and flies to the counters
/// as it closes.
class SeasonCurrencyCompensationWindowController final : public WindowController<SeasonCompensationWindowContext> {
    REFLECTED(SeasonCurrencyCompensationWindowController);

public:
    void PrepareToOpenWindow(SeasonCompensationWindowContext& context) override;
    void OnWindowClosing() override;

private:
    Weak<RewardInstanceDisplayController> _CompensatedRewardDisplay;
    Weak<SeasonController> _SeasonController;
};

/// Holds while some season in progress or in overtime has the unique module of that id. Every change of state of such
/// a season is announced, out of those states as well as into them.
class SeasonModuleActiveRequirement final : public ABoolRequirement {
    REFLECTED(SeasonModuleActiveRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    bool IsModuleActive(const SeasonInstance& season) const;
    bool GetValue() const override;

private:
    bool HasModule(const SeasonInstance& season) const;
    void OnSeasonStateChanged(SeasonInstance* season, SeasonState state);

    Ref<SeasonModuleID> _SeasonModuleID;
    Weak<SeasonalityManager> _seasonalityManager;
};

/// On while its season is announced, in progress or in overtime.
class ToggleWhenSeasonActiveSeasonComponent final : public ASeasonComponent {
    REFLECTED(ToggleWhenSeasonActiveSeasonComponent);

public:
    void Refresh() override;

private:
    Weak<AToggleableBehaviour> _Toggle;
};

}  // namespace Entities
