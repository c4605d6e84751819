#pragma once

#include "Entities/Economy/Tracks/TrackOfferRewardsDefinition.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class RewardGeneratorDisplayController;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

class TrackOfferManager;

/// One day of a track: what its chest can give, its state, and a press that asks for it.
class FirstPurchaseRewardController final : public Component {
    REFLECTED(FirstPurchaseRewardController);

public:
    /// Shows what the chest can give, in place of whatever the display showed before.
    void SetReward(const Ref<ChestDefinition>& chest, int dayIndex);
    void SetState(FirstPurchaseRewardState state);
    int DayIndex() const { return _dayIndex; }

    /// With the day; raised whatever the state, which is why content offers the press only when it is claimable.
    Signal<int> OnClaimed;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() { OnClaimed.Dispatch(_dayIndex); }

    Weak<AMultiStateBehaviour> _FirstPurchaseOfferState;
    Weak<RewardGeneratorDisplayController> _RewardDisplay;
    Weak<Button> _ClaimButton;

    int _dayIndex = 0;
};

/// The content of a track offer's window: the offer to buy, then its days, a claim button for the earliest due day and
/// the time to the next one. It closes its window once every day is claimed.
class TrackOfferController final : public ASpecialOfferController {
    REFLECTED(TrackOfferController);

public:
    /// With the window's data, which must be a TrackOfferRewardsDefinition.
    void Initialize(const Ref<Object>& data) override;
    void Terminate() override;

private:
    void UpdateTimerView();
    void UpdateState();
    void OnNewDay();
    void OnPurchased();
    void OnDayClaimed(int day);
    void OnClaimPressed();
    /// The controls that stand for a day of the track; the rest are hidden.
    int DayCount() const;

    std::vector<Weak<FirstPurchaseRewardController>> _RewardControllers;
    Weak<SimpleTimerView> _NextRewardTimer;
    Weak<Button> _ClaimButton;
    Weak<OfferDisplay<>> _OfferDisplay;

    Weak<TrackOfferManager> _manager;
    Ref<TrackOfferRewardsDefinition> _definition;
};

/// The menu's way to a track offer: shown while the offer is available and some day is still unclaimed.
class FirstPurchaseOfferButtonController final : public AViewBehaviour {
    REFLECTED(FirstPurchaseOfferButtonController);

public:
    bool IsVisible() const;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick();
    void UpdateVisibility();

    Ref<FirstPurchaseOfferVariable> _FirstPurchaseVariable;  ///< Whose claims it counts; the track's own when not set.
    Ref<TrackOfferRewardsDefinition> _TrackOfferRewardsDefinition;
    Weak<AToggleableBehaviour> _IsVisibleToggle;
    Weak<Button> _OpenWindowButton;
    Ref<WindowDefinition> _OfferWindow;
};

/// Puts a track offer before the player: the first time the menu is reached while it is available, and after that
/// once a start while it is available and not bought.
class TryOpenTrackOfferTask final : public AWindowPopupTask {
    REFLECTED(TryOpenTrackOfferTask);

public:
    Task<> Execute(CancellationToken token) override;

private:
    Ref<WindowDefinition> _WindowDefinition;
    Ref<FirstPurchaseOfferVariable>
        _FirstPurchaseVariable;  ///< Where it notes its first showing; the track's own when not set.
    Ref<TrackOfferRewardsDefinition> _TrackOfferRewardsDefinition;
};

}  // namespace Entities
