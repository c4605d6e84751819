#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class PurchaseWithCurrencyButton;
class RewardGeneratorDisplayController;
}  // namespace Korrin

namespace Entities {

class DailyRewardsManager;

/// One day of the pass, with the button that claims it for free or for a price.
class DailyRewardItemDisplay final : public AViewBehaviour {
    REFLECTED(DailyRewardItemDisplay);

public:
    /// The ids of the states that its controls must have.
    static constexpr const char* STATE_CLAIMED = "Claimed";
    static constexpr const char* STATE_CLAIMABLE = "Claimable";
    static constexpr const char* STATE_CLAIMABLE_FOR_HC = "ClaimableForHc";
    static constexpr const char* STATE_UNAVAILABLE = "Future";

    // The name of the state that each control takes now.
    std::string_view ResolveBasicRewardState() const { return StateName(BasicState()); }
    std::string_view ResolvePremiumRewardState() const { return StateName(PremiumState()); }
    std::string_view ResolveButtonState() const { return StateName(ButtonState()); }
    void UpdateVisuals();
    /// The day's free claim.
    void ClaimRewards();
    /// The claim of a missed day, once its price is paid.
    void PaidClaimRewards();

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

private:
    enum class State { Claimed, Claimable, ClaimableForHc, Future };
    static const char* StateName(State state);

    DailyRewardsManager& Pass();
    /// Reads the day's flags from the pass.
    void ReadDay();
    State Resolve(bool claimed) const;
    State BasicState() const;
    State PremiumState() const;
    State ButtonState() const;

    int _Day = 0;
    Weak<Text> _DayDisplay;
    Weak<RewardGeneratorDisplayController> _BasicRewardDisplay;
    Weak<RewardGeneratorDisplayController> _PremiumRewardDisplay;
    Weak<AMultiStateBehaviour> _BasicRewardMultiState;
    Weak<AMultiStateBehaviour> _PremiumRewardMultiState;
    Weak<AMultiStateBehaviour> _ButtonMultiState;
    Weak<Button> _ClaimButton;
    Weak<PurchaseWithCurrencyButton> _PaidClaimButton;

    Weak<DailyRewardsManager> _manager;
    // The day as last read from the pass.
    bool _basicRewardClaimed = false;
    bool _premiumRewardClaimed = false;
    bool _hasLoggedInThisDay = false;
    bool _isDayInFuture = false;
    bool _premiumUnlocked = false;
};

}  // namespace Entities
