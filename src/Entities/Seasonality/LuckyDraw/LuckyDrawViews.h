#pragma once

#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawProgressRewardsModule.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/CustomUI/DynamicObjectList.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AnimatedProgressBarController;
class AToggleableBehaviour;
class CurrencyDisplay;
class RewardGeneratorDisplayController;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

class LuckyDrawLayoutController;

/// The lucky draw's window: the wheel, the counters and the two draw buttons. A draw spins the wheel, and only once it
/// has stopped, and a moment after, is the reward handed over, so the claim follows the spin.
class LuckyDrawComponent final : public ASeasonModuleComponent<LuckyDrawModule> {
    REFLECTED(LuckyDrawComponent);

public:
    void Refresh() override;
    /// False when the draw did not take place.
    bool PerformDraw(bool single);
    bool IsDrawInProgress() const { return _drawsInProgress > 0; }
    /// Connects the two draw buttons; TerminateModule disconnects them.
    void InitializeModule() override;
    void TerminateModule() override;

private:
    void OnDrawClicked() { PerformDraw(true); }
    void OnMultiDrawClicked() { PerformDraw(false); }
    Task<> ShowDrawRoutine(std::vector<const RollTableRecord*> records, Ref<LuckyDrawClaimPromise> promise);
    void SetDrawInProgress(bool inProgress);

    Weak<LuckyDrawLayoutController> _LayoutController;
    Weak<AToggleableBehaviour> _IsDrawInProgressToggle;
    float _ClaimDelayAfterAnimation = 1;  ///< Seconds.
    Weak<Text> _TotalDrawsText;
    Weak<Text> _LuckyPointsText;
    Weak<Text> _LuckyPointsTargetText;
    Weak<Button> _SingleDrawButton;
    Weak<CurrencyDisplay> _SingleDrawCostDisplay;
    Weak<AToggleableBehaviour> _IsSingleDrawFreeToggle;
    Weak<SimpleTimerView> _SingleDrawFreeTimerView;
    Weak<Button> _MultiDrawButton;
    Weak<Text> _MultiDrawAmountText;
    Weak<CurrencyDisplay> _MultiDrawCostDisplay;

    int _drawsInProgress = 0;
};

/// A button that opens the lucky draw's window.
class OpenLuckyDrawWindow final : public ASeasonModuleComponent<LuckyDrawModule> {
    REFLECTED(OpenLuckyDrawWindow);

protected:
    void InitializeModule() override;
    void TerminateModule() override;

private:
    void OnClicked();

    Weak<Button> _OpenButton;
};

/// One milestone: its draws, its reward, and whether it is locked, claimable or claimed.
class LuckyDrawProgressRewardDisplay final : public Component {
    REFLECTED(LuckyDrawProgressRewardDisplay);

public:
    void SetData(int requiredDraws, ARewardGenerator* reward, ProgressRewardDisplayState state);

private:
    Weak<Text> _RequiredDrawsText;
    Weak<RewardGeneratorDisplayController> _RewardDisplayController;
    Weak<AMultiStateBehaviour> _ClaimStateController;
};

/// The milestones, a bar across them and one button that claims every one reached.
class LuckyDrawProgressRewardsComponent final : public ASeasonModuleComponent<LuckyDrawProgressRewardsModule> {
    REFLECTED(LuckyDrawProgressRewardsComponent);

public:
    void Refresh() override;

protected:
    void InitializeModule() override;
    void TerminateModule() override;

private:
    void OnClaimClicked();
    void UpdateProgressBar(bool animate);

    Weak<Button> _ClaimButton;
    Weak<AToggleableBehaviour> _IsClaimableToggle;
    Weak<AnimatedProgressBarController> _ProgressBarController;
    DynamicObjectList<LuckyDrawProgressRewardDisplay> _RewardsListController;
};

}  // namespace Entities
