#pragma once

#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class PurchaseWithCurrencyButton;
class RewardGeneratorDisplayController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class RewardsInfoBubbleButton;

/// Which challenge the detail window shows.
class ChallengeWindowContext final : public Object {
    REFLECTED(ChallengeWindowContext);

public:
    explicit ChallengeWindowContext(ChallengeLevelModule* module = nullptr) : ChallengeModule(module) {}

    Weak<ChallengeLevelModule> ChallengeModule;
};

/// One entry of the challenge list: a challenge's season, or a place for one still to come.
class ChallengeButtonController final : public Component, public IClickableComponent {
    REFLECTED(ChallengeButtonController);

public:
    /// Null shows the empty entry.
    void SetChallengeModule(ChallengeLevelModule* module);

private:
    void OnWake() override;

    Weak<SeasonController> _SeasonController;
    Weak<AToggleableBehaviour> _IsEmptyToggle;
    Weak<Button> _Button;
};

/// Lists the challenges of the seasons that are coming or running, in the order of its ids, and then some places for
/// those still to come. A tap opens the challenge's window; when that window closes on a started attempt, so does the
/// list's own.
class ChallengeScrollerController final : public AWindowBehaviour {
    REFLECTED(ChallengeScrollerController);

public:
    /// The running and coming challenges, then the places of those still to come.
    void OnShow() override;
    /// Opens the window of the challenge at that place; a place still to come opens nothing.
    void OnButtonClicked(int index);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnDestroy() override;

private:
    Task<> OpenDetail(Ref<ChallengeWindowContext> context);

    DynamicButtonList<ChallengeButtonController> _ChallengeButtonList;
    int _ComingSoonEntriesCount = 2;
    std::vector<Ref<SeasonModuleID>> _ChallengeModuleIDs;
    Ref<WindowDefinition> _ChallengeDetailWindowDefinition;
    std::vector<Weak<ChallengeLevelModule>> _modules;
    Weak<SeasonalityManager> _seasonalityManager;  ///< Looked up at the first show.
};

/// A challenge's window: its module components show the context's challenge.
class ChallengeWindowController final : public WindowController<ChallengeWindowContext> {
    REFLECTED(ChallengeWindowController);

public:
    void PrepareToOpenWindow(ChallengeWindowContext& context) override;

private:
    Weak<SeasonController> _SeasonController;
};

/// How far the floors of the current checkpoint have come: "3/10".
class ChallengesStageProgressBarView final : public AViewBehaviour {
    REFLECTED(ChallengesStageProgressBarView);

public:
    void SetProgress(int currentFloorNumber, int checkpointNumber, bool animate);

private:
    Weak<Slider> _ProgressBar;
    Weak<Text> _CurrentProgressText;
    float _AnimateProgressDuration = 0.5f;  ///< Seconds.
};

/// The checkpoint's reward: a bubble that lists it, and whether it can be claimed. Its states are named after
/// CheckpointRewardState.
class ChallengesCheckpointRewardView final : public Component {
    REFLECTED(ChallengesCheckpointRewardView);

public:
    enum class CheckpointRewardState { NotClaimable, Claimable, Claimed };

    void SetRewardGenerator(const Ref<ARewardGenerator>& generator, const GeneratorContext& checkpointContext);
    void SetState(CheckpointRewardState state);

private:
    Weak<RewardsInfoBubbleButton> _CheckpointRewardButton;
    Weak<AMultiStateBehaviour> _MultiState;
};

/// Takes the attempt's price and starts the attempt. It can be pressed only while the challenge's season is active
/// and the level service is there; a start that fails all the same gives the price back.
class ChallengePlayButton final : public AWindowBehaviour {
    REFLECTED(ChallengePlayButton);

public:
    void SetModule(ChallengeLevelModule* module);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    bool CanStart() const;
    void OnPurchased();

    Weak<PurchaseWithCurrencyButton> _PlayButton;
    Weak<ChallengeLevelModule> _module;
};

/// Starts an attempt of a challenge without a price.
class PlayChallengeLevelButton final : public AViewBehaviour {
    REFLECTED(PlayChallengeLevelButton);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnClicked();

    Ref<SeasonModuleID> _ChallengeModuleID;
    Weak<Button> _PlayButton;
};

/// A challenge in full: the checkpoint being worked on and the floor, the floors towards the next checkpoint, its
/// reward and its claim, what a run pays, and the price of an attempt.
class ChallengeModuleComponent final : public ASeasonModuleComponent<ChallengeLevelModule> {
    REFLECTED(ChallengeModuleComponent);

public:
    void Refresh() override;
    void RefreshUI();
    void OnClaimCheckpointRewardButtonClicked();

protected:
    void TerminateModule() override;

private:
    Task<> RefreshAfterClaimWindow(Weak<WindowDetail> window);

    Weak<Text> _CurrentCheckpointText;
    Weak<Text> _CurrentTotalStageText;
    Weak<ChallengesStageProgressBarView> _ProgressBar;
    Weak<ChallengesCheckpointRewardView> _CheckpointRewardView;
    Weak<RewardGeneratorDisplayController> _RewardDisplay;
    Weak<CurrencyDisplay> _PriceDisplay;
    Weak<ChallengePlayButton> _PlayButton;
    std::vector<Weak<Button>> _ClaimCheckpointRewardButtons;
    Weak<AToggleableBehaviour> _IsCheckpointRewardClaimableToggle;
};

}  // namespace Entities
