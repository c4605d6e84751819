#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Adverts/OfferWallUtils/OfferWallManager.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}
namespace Korrin {
class AMultiStateBehaviour;
class RewardInstanceDisplayController;
class ClaimResultContext;
class IGlobalRewardClaimer;
inline namespace View {
class ViewIdentifier;
}  // namespace View
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// What the wall paid, already in the wallets; the window shows it and flies it in.
class OfferWallClaimContext final : public Object {
public:
    OfferWallClaimContext(Ref<IRewardInstance> reward, Weak<IGlobalRewardClaimer> claimer,
                          Ref<ClaimResultContext> claimResult)
        : Reward(std::move(reward)), Claimer(std::move(claimer)), ClaimResultContext(std::move(claimResult)) {}

    Ref<IRewardInstance> Reward;
    Weak<IGlobalRewardClaimer> Claimer;
    Ref<Korrin::ClaimResultContext> ClaimResultContext;
};

namespace Adverts {

/// The game's offer-wall rewards: what the wall owes is claimed at once, confirmed to the mirror and shown in a
/// window. It listens to the wall only while its view is on the screen, and asks for the balance when that appears.
class GameOfferWallManager final : public AOfferWallManager {
    REFLECTED(GameOfferWallManager);

public:
    /// The wall owes something: it is claimed at once.
    void OnRewardReceived(const Ref<IRewardInstance>& reward, const std::string& customWalletID) override {
        ClaimReward(reward, customWalletID);
    }
    void ClaimReward(const Ref<IRewardInstance>& reward, const std::string& customWalletID);
    void SetActive(bool state);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    Ref<WindowDefinition> _ClaimWindow;
    Ref<ViewIdentifier> _ViewIdentifier;
};

/// The game's offer-wall service by the name its callers know. Content and saves name the class GameOfferWallManager,
/// since the framework's offer-wall service holds the shorter name and types are named without their namespace.
using OfferWallManager = GameOfferWallManager;

}  // namespace Adverts

class OfferWallClaimWindowController final : public WindowController<OfferWallClaimContext> {
    REFLECTED(OfferWallClaimWindowController);

public:
    /// Flies the claimed currencies in from the button, and closes with true.
    void OnClaimClicked();
    /// Refuses a context without a reward; shows the reward with its currencies merged.
    void PrepareToOpenWindow(OfferWallClaimContext& context) override;

private:
    void OnWake() override;
    void OnDestroy() override;

    Weak<RewardInstanceDisplayController> _RewardDisplayController;
    Weak<Button> _ClaimButton;
};

/// The names are the ids of the states that an OfferWallDisplay's control must have.
enum class OfferWallState { Unavailable, Ready, Opened };

/// The button that opens the wall, showing whether it can.
class OfferWallDisplay final : public AViewBehaviour {
    REFLECTED(OfferWallDisplay);

public:
    void RefreshVisual();
    void OnClick();

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void OnAvailabilityChanged(bool) { RefreshVisual(); }

    std::string _LocationID;  ///< Empty: the default placement.
    Weak<Button> _Button;
    Weak<AMultiStateBehaviour> _MultiState;
    Weak<IAds> _adsManager;  ///< Taken when shown.
};

/// Shows the wall's message page, if it has one, and does not wait for it.
class ShowOfferWallMessageTask final : public AQueueableTask {
    REFLECTED(ShowOfferWallMessageTask);

public:
    ShowOfferWallMessageTask() = default;
    explicit ShowOfferWallMessageTask(int priority) { Priority = priority; }

    Task<> Execute(CancellationToken token) override;
};

/// Whether the wall's network has a message page loaded, so that the menu's queue spends no turn on a message that
/// is not there.
class OfferWallMessageReadyCondition final : public ABoolCondition {
    REFLECTED(OfferWallMessageReadyCondition);

protected:
    bool GetValue() const override;
};

}  // namespace Entities
