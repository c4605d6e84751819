#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Rewards/Claiming/AClaimWindowController.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Entities {

/// Passes on the events of the chest's clips. It sits beside their animator.
class ChestAnimationEvents final : public Component {
    REFLECTED(ChestAnimationEvents);

public:
    /// Called by the chest clip's events.
    void RewardPopup() { RewardPopupSignal.Dispatch(); }
    void RewardUnveil() { RewardUnveiledSignal.Dispatch(); }
    void RewardVisible() { RewardVisibleSignal.Dispatch(); }
    void RewardOpened() { RewardOpenedSignal.Dispatch(); }

    Signal<> RewardPopupSignal;     ///< RewardPopup: the next reward leaves the chest.
    Signal<> RewardUnveiledSignal;  ///< RewardUnveil.
    Signal<> RewardVisibleSignal;   ///< RewardVisible: it can be read.
    Signal<> RewardOpenedSignal;    ///< RewardOpened: it has come to rest.

private:
    void OnWake() override;
    void OnClipEvent(std::string_view name);

    OrderedMap<std::string, std::string> _Sounds;  ///< The effect that each event plays, by their names.
};

/// The claim window with a chest, which gives up one reward for each tap before the summary.
class ClaimWindowController : public AClaimWindowController<> {
    REFLECTED(ClaimWindowController);

public:
    static constexpr const char* STATE_CHEST_ANIMATION = "ChestAnimation";
    static constexpr const char* TRIGGER_OPEN_CHEST = "OpenChest";
    static constexpr const char* TRIGGER_SHOW_SUMMARY = "ShowSummary";
    static constexpr const char* TRIGGER_NEXT_CHEST_REWARD = "NextChestReward";
    static constexpr const char* TRIGGER_SKIP = "Skip";

    void ShowSummary(bool returningFromDetailed) override;
    void ShowRewardDetailed(IRewardInstance& reward, bool isFromSummary) override;
    virtual void OnContinueClicked();
    virtual void StartWindowFlow();
    void OnSkipAllButtonClicked() { ShowSummary(false); }
    void ShowNextReward() { BeginStep(TRIGGER_NEXT_CHEST_REWARD); }
    /// Ends the chest's animation: its reward shows at once.
    void SkipAnimation();
    void OnChestRewardPopup();
    void OnChestRewardOpened();
    void OnChestRewardVisible();

protected:
    void OnWake() override;
    void OnDestroy() override;
    bool TryInitializeWindowBehavior() override;

    Weak<Animator> _ChestAnimator;
    Weak<ChestAnimationEvents> _AnimatorEvents;

    bool _animatingChest = false;
    bool _rewardVisible = false;

private:
    void BeginStep(const char* trigger);
    void Trigger(const char* trigger);
    void RefreshSkipAll();

    std::vector<Weak<Button>> _ContinueButtons;
    Weak<AToggleableBehaviour> _SkipAllButtonToggle;
    Weak<Button> _SkipAllButton;
    Weak<AToggleableBehaviour> _ShowRemainingRewardsToggle;
    Weak<Text> _RemainingRewardsText;
    Weak<RewardInstanceDisplayController> _ChestSingleRewardDisplay;
    std::string _PopupSoundEffect = "UI_RewardReveal";

    bool _rewardPopped = false;
};

}  // namespace Entities
