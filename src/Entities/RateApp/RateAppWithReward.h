#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/RateApp/RateAppManager.h"
#include "Korrin/RateApp/RateAppViews.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Korrin {
class ARewardGenerator;
class ARewardInstanceDisplayController;
}  // namespace Korrin

namespace Entities {

/// The game's rating flow: the first time through the rating window pays a reward, once for good.
class RateAppWithRewardManager final : public RateAppManager {
    REFLECTED(RateAppWithRewardManager);

public:
    bool ClaimedRateReward() const;
    void SetClaimedRateReward(bool claimed);
    bool IsEligibleForRateReward() const { return !ClaimedRateReward(); }
    const Ref<ARewardGenerator>& RewardForFirstRating() const { return _RewardForFirstRating; }
    void ResetState() override;

private:
    Ref<ARewardGenerator> _RewardForFirstRating;
    Ref<AVariable<bool>> _ClaimedRateRewardVariable;  ///< Persistent, so that the reward stays one-time.
};

/// When the menu offers the rating: first after a stage far enough in, then after each win until the player rates.
class ShowRateAppWindowCondition final : public ABoolCondition {
    REFLECTED(ShowRateAppWindowCondition);

public:
    bool GetValue() const override;

private:
    int _ShowAfterWorldIndex = 2;  ///< The index of the stage that must have been completed, from 0.
};

/// The rating window has been shown at least once.
class RateAppShown final : public ABoolCondition {
    REFLECTED(RateAppShown);

public:
    bool GetValue() const override;
};

/// The rating window's stars, with the reward for going through it.
class WindowRateAppWithReward final : public WindowRateAppStarsController {
    REFLECTED(WindowRateAppWithReward);

protected:
    void OnShow() override;
    /// Pays the reward the first time, rated or declined.
    void OnRateCompleted(std::optional<int> rating) override;

private:
    Weak<ARewardInstanceDisplayController> _RewardDisplay;
    Weak<AToggleableBehaviour> _IsRewardAvailableToggle;
};

/// A popup of the menu's queue that asks for the rating when the service is ready to.
class TryShowRateAppWindowTask final : public AQueueableTask {
    REFLECTED(TryShowRateAppWindowTask);

public:
    Task<> Execute(CancellationToken token) override;
};

}  // namespace Entities
