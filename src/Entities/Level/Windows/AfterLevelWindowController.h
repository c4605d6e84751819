#pragma once

#include "Entities/Level/Windows/AfterLevelWindowContext.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AToggleableBehaviour;
class RewardInstanceDisplayController;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class RewardSummaryRevealController;

/// Shows how a run ended and what it paid, and doubles that for a video.
class AfterLevelWindowController final : public WindowController<AfterLevelWindowContext> {
    REFLECTED(AfterLevelWindowController);

public:
    /// Where the advert offered as the window closes is counted.
    static constexpr const char* INTERSTITIAL_PLACEMENT = "Interest_AfterLevel";

    /// A made-up result, for looking at the window.
    Ref<Object> DefaultContext() override;
    /// Its video doubles what a run paid, so only a run's end opens it: a link that did would pay for no battle.
    bool NeedsGivenContext() const override { return true; }

private:
    void PrepareToOpenWindow(AfterLevelWindowContext& context) override;
    void OnWindowOpened() override;
    void OnWindowClosing() override;

    void ShowVictory(const AfterLevelWindowContext& context);
    void ShowDefeat();
    void ShowReward(const Ref<IRewardInstance>& reward, Ref<ClaimResultContext> claim);
    void PerformVisualClaim();
    void PerformDoubleReward();

    Weak<AToggleableBehaviour> _VictoryToggle;
    std::vector<Weak<AToggleableBehaviour>> _StarsToggleState;
    Weak<Text> _BetterThanOtherPlayersText;  ///< Its string has the variable "percent".
    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<RewardSummaryRevealController> _RewardSummaryRevealController;
    Weak<AToggleableBehaviour> _HasRewardToggle;
    Weak<AToggleableBehaviour> _ToggleDoubleRewardButtonAvailable;
    Weak<VideoButton> _DoubleRewardButton;
    std::string _VictorySound;
    std::string _DefeatSound;
    std::string _ClaimSound;

    Ref<ClaimResultContext> _claimToShow;
};

}  // namespace Entities
