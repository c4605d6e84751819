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
class ClaimWindowController : public AClaimWindowController {
    REFLECTED(ClaimWindowController);

public:
    static constexpr const char* STATE_CHEST_ANIMATION = "ChestAnimation";
    static constexpr const char* TRIGGER_OPEN_CHEST = "OpenChest";
    static constexpr const char* TRIGGER_SHOW_SUMMARY = "ShowSummary";
    static constexpr const char* TRIGGER_NEXT_CHEST_REWARD = "NextChestReward";
    static constexpr const char* TRIGGER_SKIP = "Skip";

protected:
    void OnWake() override;
    bool TryInitializeWindowBehavior() override;
    void ShowSummary(bool returningFromDetailed) override;
    void ShowRewardDetailed(IRewardInstance& reward, bool isFromSummary) override;
    virtual void StartWindowFlow();
    virtual void OnContinueClicked();
    /// Ends the chest's animation: its reward shows at once.
    void SkipAnimation();

    Weak<Animator> _ChestAnimator;
    Weak<ChestAnimationEvents> _AnimatorEvents;

    bool _animatingChest = false;
    bool _rewardVisible = false;

private:
    void BeginStep(const char* trigger);
    void ShowNextReward() { BeginStep(TRIGGER_NEXT_CHEST_REWARD); }
    void LeaveChest();
    void Trigger(const char* trigger);
    void RefreshSkipAll();
    void OnSkipAllButtonClicked() { ShowSummary(false); }
    void OnChestRewardPopup();
    void OnChestRewardVisible();
    void OnChestRewardOpened();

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
