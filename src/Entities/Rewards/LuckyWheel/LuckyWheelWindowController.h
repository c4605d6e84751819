#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelDefinitions.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDisplay;
}  // namespace Korrin

namespace Entities {

class LuckyWheelLayoutController;
class RewardListOverlayController;

/// Presents one draw as a spin. It neither generates nor claims.
class LuckyWheelWindowController final : public WindowController<LuckyWheelContext> {
    REFLECTED(LuckyWheelWindowController);

public:
    /// The draw is paid before the wheel turns, so the back key first shows what it won, and closes only after that.
    void HandleBackKeyPress() override;

private:
    void OnShow() override;
    void OnHide() override;
    void Close() { CloseWindow(); }
    void PrepareToOpenWindow(LuckyWheelContext& context) override;
    void OnWindowOpening() override;
    void OnWindowOpened() override;
    void OnWindowClosed(bool onPreload) override;
    /// The segment of each reward. Five wins are neighbours.
    std::vector<int> DrawPlacement(LuckyWheelCountType countType) const;
    void Spin();
    void StartSpin();
    void CountUp(const CurrencyAmount& total, float duration);
    void Skip();
    void OnSpinEnded();
    /// Once, as the spin ends, or as the window closes before that.
    void ShowClaim();

    Weak<LuckyWheelLayoutController> _LayoutController;
    Weak<RewardListOverlayController> _OverlayController;
    Weak<AToggleableBehaviour> _ClaimButtonToggle;
    Weak<AToggleableBehaviour> _SkipButtonToggle;
    Weak<Button> _ClaimButton;
    Weak<Button> _SkipButton;
    Weak<CurrencyDisplay> _CurrencyRewardDisplay;
    EaseBundle _CurrencyTweenEase;

    CurrencyAmount _currencyReward;  ///< The context's, or none.
    Weak<Tween> _currencyTweener;
    bool _countsUp = false;  ///< This spin counts the currency up as it turns.
    bool _spun = false;
    bool _winShown = false;
};

}  // namespace Entities
