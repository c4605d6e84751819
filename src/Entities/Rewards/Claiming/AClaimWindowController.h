#pragma once

#include "Entities/Rewards/Claiming/ClaimWindowContext.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class RewardInstanceDisplayController;
}  // namespace Korrin

namespace Entities {

class RewardSummaryRevealController;

/// Shows what a claim gave, as a summary or one part in detail, and plays the claim's result as it closes
/// (AClaimWindowController<TContext> for a context of a class of its own; AClaimWindowController<> takes any
/// ClaimWindowContext).
template <class TContext = ClaimWindowContext>
class AClaimWindowController;

template <>
class AClaimWindowController<ClaimWindowContext> : public WindowController<ClaimWindowContext> {
    REFLECTED(AClaimWindowController);

public:
    static constexpr const char* STATE_SUMMARY = "Summary";
    static constexpr const char* STATE_DETAILED = "Detailed";

    /// A made-up claim of some coins, for looking at the window.
    Ref<ClaimWindowContext> GetDefaultContext() const;
    Ref<Object> DefaultContext() override { return GetDefaultContext(); }
    /// It shows what a claim gave, which only a claim can hand it.
    bool NeedsGivenContext() const override { return true; }
    /// What the claim gave, flattened with its currencies summed and its hidden rewards left out.
    const RewardList& CurrentRewards() const { return _currentRewards; }
    /// Those of them that are yet to pop.
    const RewardList& RewardsQueue() const { return _rewardsQueue; }
    /// The look that the claim asked for, if any.
    const VisualPresetDefinedBundle& VisualPreset() const { return CurrentContext().MetaData().VisualPreset(); }

    virtual void ShowSummary(bool returningFromDetailed);
    virtual void ShowRewardDetailed(IRewardInstance& reward, bool isFromSummary);
    virtual void OnCloseClicked() { CloseWindow(); }
    /// Back from one reward in detail to all of them at once.
    virtual void OnDetailedViewBackClicked() { ShowSummary(true); }
    virtual void OnRevealEffectCompleted();

    // The window service's hooks.
    void PrepareToOpenWindow(ClaimWindowContext& context) override;
    void OnWindowOpened() override;
    /// Plays the claim's result: its fly-ins, and the windows that wait for this one.
    void OnWindowClosing() override;
    /// A tapped reward of the summary opens in detail.
    bool HandleGameEvent(std::string_view eventID, const Ref<Object>& param) override;

protected:
    void OnDestroy() override;

    /// False for a behaviour that it leaves to a subclass.
    virtual bool TryInitializeWindowBehavior();
    void ShowSummaryOrOnlyReward();
    bool AllowSummary() const { return _AllowSummary; }

    Weak<AMultiStateBehaviour> _WindowState;
    /// Whether the summary may follow the popups; each preparation sets it from the claim's behaviour.
    bool _AllowSummary = true;

    Weak<RewardInstanceDisplayController> _SummaryDisplay;
    RewardList _currentRewards;
    RewardList _rewardsQueue;  ///< Those that are yet to pop.

private:
    ClaimWindowBehavior Behavior() const { return CurrentContext().MetaData().ClaimWindowBehavior(); }
    void OnCloseButton();
    void SetCloseButtonsInteractable(bool interactable);

    VisualSwitcherBundle _VisualSwitcher;
    Weak<AToggleableBehaviour> _HadPopupToggle;
    std::vector<Weak<Button>> _CloseButtons;  ///< From a detail of the summary they lead back to it.
    Weak<RewardSummaryRevealController> _RewardSummaryRevealController;
    Weak<RewardInstanceDisplayController> _DetailedDisplay;
    Weak<AToggleableBehaviour> _DetailedViewButtonToggle;
    std::string _DetailedViewRevealSoundName;

    bool _closeLeadsToSummary = false;
};

/// A claim window whose context is a kind of ClaimWindowContext of its own; it refuses any other.
template <class TContext>
class AClaimWindowController : public AClaimWindowController<> {
    static_assert(std::is_base_of_v<ClaimWindowContext, TContext>);

public:
    const Type* ContextType() const override { return &TypeOf<TContext>(); }
    TContext& CurrentContext() const { return static_cast<TContext&>(AClaimWindowController<>::CurrentContext()); }
    virtual void PrepareToOpenWindow(TContext& context) { AClaimWindowController<>::PrepareToOpenWindow(context); }

private:
    void PrepareToOpenWindow(ClaimWindowContext& context) final {
        auto* typed = Cast<TContext>(&context);
        if (!typed) RefuseContext(&context);
        PrepareToOpenWindow(*typed);
    }
};

/// The lighter window: it goes straight to the summary, whatever the behaviour.
class SimpleClaimWindowController final : public AClaimWindowController<> {
    REFLECTED(SimpleClaimWindowController);

    bool TryInitializeWindowBehavior() override;
};

}  // namespace Entities
