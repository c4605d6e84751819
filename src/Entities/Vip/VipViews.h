#pragma once

#include "Entities/Vip/VipConfig.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class RewardGeneratorDisplayController;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

class VipManager;

/// One tier in the membership window: what it gives, how long it has left, and the button of its daily claim. Every
/// control is optional.
class VipMembershipDisplay final : public ParentViewBehaviour {
    REFLECTED(VipMembershipDisplay);

public:
    /// The names are the ids of the states of `_ButtonStateBehaviour`.
    enum class ButtonState { Price, Claim, Claimed };

    VipType GetVipType() const { return _VipType; }
    void UpdateState();
    void CleanRewardDisplays();

private:
    void OnShow() override;
    void OnHide() override;
    void OnClaimClicked();

    Weak<AToggleableBehaviour> _ActiveToggle;
    Weak<Button> _ClaimButton;
    Weak<AMultiStateBehaviour> _ButtonStateBehaviour;
    Weak<Text> _DaysUnclaimed;  ///< Its string has the variable "DAYS".
    Weak<AToggleableBehaviour> _HasMoreDaysUnclaimed;
    Weak<RewardGeneratorDisplayController> _OneTimeRewardDisplay;
    Weak<RewardGeneratorDisplayController> _DailyRewardDisplay;
    Weak<SimpleTimerView> _TimeLeftTimerView;
    Weak<SimpleTimerView> _ClaimTimerView;
    VipType _VipType = VipType::Premium;

    Weak<VipManager> _vipManager;
};

/// The membership window: a section for each tier, and whether remove-ads is owned.
class VipWindowController final : public WindowController<> {
    REFLECTED(VipWindowController);

private:
    void PrepareToOpenWindow() override;
    void OnShow() override;
    void OnHide() override;
    void OnVipSignal(VipType) { Refresh(); }
    void Refresh();

    Weak<VipMembershipDisplay> _BasicVipSection;
    Weak<VipMembershipDisplay> _PremiumVipSection;
    Weak<AToggleableBehaviour> _HasNoAdsPurchasedToggle;

    Weak<VipManager> _vipManager;
};

}  // namespace Entities
