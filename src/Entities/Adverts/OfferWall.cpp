/*
 * Turns what the offer wall pays into claimed rewards, and drives the wall's button, claim window
 * and message page. A reward goes from OnRewardReceived to ClaimReward, which claims it silently,
 * confirms it and opens the window with the claim's context; the window's button then plays the
 * visual claim and closes. OfferWallDisplay maps the ads service's ready and visible flags to a
 * state of its control, and asks for the wall on a click. The message task and its condition both
 * go through NetworkOfferWall, so they look at the same format.
 */
#include "Entities/Adverts/OfferWall.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/OfferWallNetwork/OfferWallNetworkAdverts.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

using namespace CurrencyRewardsExtensionMethods;

namespace Adverts {

REFLECT(GameOfferWallManager, AOfferWallManager) {
    FIELD(_ClaimWindow).Required();
    FIELD(_ViewIdentifier);
}

}  // namespace Adverts

REFLECT(OfferWallClaimWindowController, AWindowController) {
    FIELD(_RewardDisplayController);
    FIELD(_ClaimButton).Required();
}

REFLECT(OfferWallDisplay, AViewBehaviour) {
    FIELD(_LocationID);
    FIELD(_Button).Required();
    FIELD(_MultiState);
}

REFLECT(ShowOfferWallMessageTask, AQueueableTask) {}

REFLECT(OfferWallMessageReadyCondition, ABoolCondition) {}

// The reward service.

namespace Adverts {

void GameOfferWallManager::OnWake() {
    AOfferWallManager::OnWake();
    if (_ViewIdentifier) _ViewIdentifier->VisibilityChangedSignal.AddListener(this, &GameOfferWallManager::SetActive);
}

void GameOfferWallManager::OnDestroy() {
    AOfferWallManager::OnDestroy();
    if (_ViewIdentifier)
        _ViewIdentifier->VisibilityChangedSignal.RemoveListener(this, &GameOfferWallManager::SetActive);
}

void GameOfferWallManager::SetActive(bool state) {
    // A repeat of the current state ends here, so the currency update is asked for only on the
    // step from off to on.
    if (state == AllowAsyncCreditUpdates()) return;
    SetAllowAsyncCreditUpdates(state);
    if (!state) return;
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) ads->GetOfferWallCurrencyUpdate();
}

void GameOfferWallManager::ClaimReward(const Ref<IRewardInstance>& reward, const std::string& customWalletID) {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) return Debug::LogError("[OfferWall] Reward claimer not found!", this);
    // The summing works on a copy, apart from the reward that is claimed below.
    const CurrencyRewardList sums = ExtractAndSumUpCurrencyInstances(reward->GetCopy(true), false);
    // This is true for an empty list as well, so a reward without currencies also stops here, and
    // front() below has an element to read.
    if (std::ranges::all_of(sums, [](const auto& each) { return each->GetCurrencyAmount().IsFree(); }))
        return Debug::LogWarning("[OfferWall] Obtained currencies equal to zero!", this);
    const SilentClaim claim = claimer->TryClaimSilently(*reward, true);
    if (!claim) return Debug::LogError("[OfferWall] Reward claim failed!", this);
    Debug::LogWarningFormat(this, "[OfferWall] Claimed {0}", sums.front()->Amount());
    RewardUtils::ResetClaimedState(reward);
    // Confirmed only once the claim has succeeded; each early return above leaves the reward
    // unconfirmed.
    ConfirmRewardsAsClaimed(reward, customWalletID);
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_ClaimWindow, New<OfferWallClaimContext>(reward, claimer, claim.Context));
}

}  // namespace Adverts

// The claim window.

void OfferWallClaimWindowController::OnWake() {
    WindowController::OnWake();
    _ClaimButton->ClickedSignal.AddListener(this, &OfferWallClaimWindowController::OnClaimClicked);
}

void OfferWallClaimWindowController::OnDestroy() {
    // The button is held weakly and can be gone before the window is, hence the check that OnWake
    // does not need.
    if (_ClaimButton) _ClaimButton->ClickedSignal.RemoveListener(this, &OfferWallClaimWindowController::OnClaimClicked);
    WindowController::OnDestroy();
}

void OfferWallClaimWindowController::PrepareToOpenWindow(OfferWallClaimContext& context) {
    WindowController::PrepareToOpenWindow(context);
    if (!context.Reward) throw std::invalid_argument("context: Context or reward instance is null!");
    // The display is optional: without it there is nothing to fill, and the claim button works the
    // same.
    if (!_RewardDisplayController) return;
    _RewardDisplayController->CleanDisplay();
    _RewardDisplayController->SetRewardInstance(FlattenAndSimplifyCurrencies(context.Reward));
}

void OfferWallClaimWindowController::OnClaimClicked() {
    const OfferWallClaimContext& context = CurrentContext();
    // The currencies were claimed before the window opened, so a missing claimer or claim context
    // costs only the animation, and the window still closes with true.
    if (context.Claimer && context.ClaimResultContext)
        context.Claimer->PerformVisualClaim(*context.ClaimResultContext, _ClaimButton->Owner());
    CloseWindow(Boxed(true));
}

// The button.

void OfferWallDisplay::OnWake() {
    AViewBehaviour::OnWake();
    _Button->ClickedSignal.AddListener(this, &OfferWallDisplay::OnClick);
}

void OfferWallDisplay::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &OfferWallDisplay::OnClick);
    AViewBehaviour::OnDestroy();
}

void OfferWallDisplay::OnShow() {
    AViewBehaviour::OnShow();
    // Looked up anew at each show and kept, so that OnHide takes the listeners off the same
    // service that they were added to.
    _adsManager = AGame::TryGetService<IAds>();
    if (_adsManager) {
        _adsManager->OnOfferWallLoadedChangeSignal.AddListener(this, &OfferWallDisplay::OnAvailabilityChanged);
        _adsManager->OnOfferWallVisibleChangeSignal.AddListener(this, &OfferWallDisplay::OnAvailabilityChanged);
    }
    // The signals tell only of changes, so the state at the moment of showing has to be read here.
    RefreshVisual();
}

void OfferWallDisplay::OnHide() {
    AViewBehaviour::OnHide();
    if (_adsManager) {
        _adsManager->OnOfferWallLoadedChangeSignal.RemoveListener(this, &OfferWallDisplay::OnAvailabilityChanged);
        _adsManager->OnOfferWallVisibleChangeSignal.RemoveListener(this, &OfferWallDisplay::OnAvailabilityChanged);
    }
}

void OfferWallDisplay::RefreshVisual() {
    const Weak<IAds>& ads = _adsManager;
    // Readiness is asked first and wins: a wall that is visible but not ready counts as
    // Unavailable. A ready wall is Opened while it is visible and Ready otherwise, and without an
    // ads service the state is Unavailable.
    const OfferWallState state = !ads || !ads->IsOfferWallReady() ? OfferWallState::Unavailable
                                 : ads->IsOfferWallVisible()      ? OfferWallState::Opened
                                                                  : OfferWallState::Ready;
    if (_MultiState) _MultiState->ApplyState(state);
}

void OfferWallDisplay::OnClick() {
    const Weak<IAds>& ads = _adsManager;
    if (!ads || !ads->ShowOfferWallIfReady(_LocationID)) Debug::LogError("[OfferWall] Failed to show on Click", this);
    RefreshVisual();
}

// The message.

namespace {

/// The offer wall's own format, when the ads service has the wall's network.
OfferWallNetworkAds* NetworkOfferWall() {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    Weak<OfferWallNetworkAdverts> network;
    // Null when there is no ads service or it lacks this network. Both callers check for it: the
    // task then shows nothing, and the condition is false.
    if (!ads || !ads->TryGetAdvertImplementation(network)) return nullptr;
    return Cast<OfferWallNetworkAds>(network->OfferWall());
}

}  // namespace

Task<> ShowOfferWallMessageTask::Execute(CancellationToken) {
    if (OfferWallNetworkAds* format = NetworkOfferWall()) format->ShowMessageVariantIfReady(std::nullopt);
    co_return;
}

bool OfferWallMessageReadyCondition::GetValue() const {
    const OfferWallNetworkAds* format = NetworkOfferWall();
    return format && format->IsMessageVariantLoaded();
}

}  // namespace Entities
