/*
 * Decides when to ask for a rating, shows the window and pays a one-time reward for going through
 * it. The conditions read the rating service's counters, and the queue task asks that service to
 * open the window. On show, the window displays the reward and whether it can still be had; on
 * completion it claims the reward and only then sets the claimed flag in the manager. That flag is
 * what stops a second payment.
 */
#include "Entities/RateApp/RateAppWithReward.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Entities {

REFLECT(RateAppWithRewardManager, RateAppManager) {
    FIELD(_RewardForFirstRating).Required();
    FIELD(_ClaimedRateRewardVariable).Required();
}

REFLECT(ShowRateAppWindowCondition, ABoolCondition) {
    FIELD(_ShowAfterWorldIndex).Min(0);
}

REFLECT(RateAppShown, ABoolCondition) {
    type.JsonName("RateAppShown");
}

REFLECT(WindowRateAppWithReward, WindowRateAppStarsController) {
    FIELD(_RewardDisplay);
    FIELD(_IsRewardAvailableToggle);
}

REFLECT(TryShowRateAppWindowTask, AQueueableTask) {}

namespace {

// Null when no rating service is registered or when it is of another type; the window then works
// without a reward.
RateAppWithRewardManager* RewardingService() {
    const Weak<IRateAppManager> service = AGame::TryGetService<IRateAppManager>();
    return Cast<RateAppWithRewardManager>(service.Get());
}

}  // namespace

bool RateAppWithRewardManager::ClaimedRateReward() const {
    return _ClaimedRateRewardVariable && _ClaimedRateRewardVariable->GetValue();
}

void RateAppWithRewardManager::SetClaimedRateReward(bool claimed) {
    if (_ClaimedRateRewardVariable) _ClaimedRateRewardVariable->SetValue(claimed);
}

// Clearing the flag makes the reward available again after a reset.
void RateAppWithRewardManager::ResetState() {
    RateAppManager::ResetState();
    SetClaimedRateReward(false);
}

bool ShowRateAppWindowCondition::GetValue() const {
    const Weak<WorldManager> world = AGame::TryGetService<WorldManager>();
    const Weak<LevelManager> level = AGame::TryGetService<LevelManager>();
    const Weak<IRateAppManager> service = AGame::TryGetService<IRateAppManager>();
    const auto* rating = Cast<RateAppManager>(service.Get());
    // Without any one of the three services the answer is no.
    if (!world || !level || !rating) return false;
    // The first showing depends on progress alone. With _ShowAfterWorldIndex at 2, a highest
    // completed index of 1 gives false and 2 gives true. Once the window has been shown, this
    // threshold no longer counts, only the last result and whether the player has rated.
    if (rating->NumTimesRateAppShown() == 0) return world->HighestStageIndexCompleted() >= _ShowAfterWorldIndex;
    return !rating->UserRatedApp() && level->PreviousLevelResult() == RunResultType::Win;
}

bool RateAppShown::GetValue() const {
    const Weak<IRateAppManager> service = AGame::TryGetService<IRateAppManager>();
    const auto* rating = Cast<RateAppManager>(service.Get());
    return rating && rating->NumTimesRateAppShown() > 0;
}

void WindowRateAppWithReward::OnShow() {
    WindowRateAppStarsController::OnShow();
    if (RateAppWithRewardManager* service = RewardingService()) {
        if (_IsRewardAvailableToggle) _IsRewardAvailableToggle->SetState(!service->ClaimedRateReward());
        if (_RewardDisplay) {
            // The window can be shown more than once, so the previous reward is cleared first,
            // even if no generator is set to fill it again.
            _RewardDisplay->CleanDisplay();
            if (service->RewardForFirstRating())
                _RewardDisplay->SetRewardInstance(service->RewardForFirstRating()->GenerateReward(true));
        }
    }
    Initialize();
}

void WindowRateAppWithReward::OnRateCompleted(std::optional<int> rating) {
    RateAppWithRewardManager* service = RewardingService();
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    // The rating itself is not looked at, so an empty one, from a player who declined, pays as
    // well.
    if (service && !service->ClaimedRateReward() && claimer && service->RewardForFirstRating()) {
        const Ref<IRewardInstance> reward = service->RewardForFirstRating()->GenerateReward(true);
        // The reward flies in from its display in the window, or from the default position if
        // there is no display.
        const Ref<IClaimMetaData> flyIn = _RewardDisplay
                                              ? New<FlyInClaimMetaData>(VisualSourcePosition(_RewardDisplay->Owner()))
                                              : New<FlyInClaimMetaData>();
        // A refused claim leaves the reward for the next time through the window.
        if (reward && claimer->TryClaim(*reward, flyIn, true)) {
            service->SetClaimedRateReward(true);
        } else {
            // Reached as well when the generator returns no reward.
            Log::Warning("[RateApp] The reward for rating could not be claimed; it stays for a later rating");
        }
    }
    WindowRateAppStarsController::OnRateCompleted(rating);
}

Task<> TryShowRateAppWindowTask::Execute(CancellationToken) {
    const Weak<IRateAppManager> service = AGame::TryGetService<IRateAppManager>();
    if (!service) co_return;
    Ref<WindowDetail> window;
    // The task ends only when the window has closed, so whatever awaits it waits for the player.
    // If the service shows no window, it ends at once.
    if (service->TryShowRateAppWindow(window)) co_await window->WaitForClosed();
}

}  // namespace Entities
