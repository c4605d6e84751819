/*
 * Runs a claim window as a chain of tasks: the chest arrives, opens and shows its summary, and the
 * next continue brings it back without opening, to offer more purchases. PrepareToOpenWindow
 * renews the cancellation source that the tasks take their tokens from, so it has to come before
 * StartWindowFlow. OpenChest and OnContinueClicked share `_openingChest`, which decides which of
 * them shows the summary. OnWindowClosing cancels the tasks, while OnWindowClosed drops the
 * purchase listener.
 */
#include "Entities/Rewards/GemCores/GemCoresClaimWindowController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Utils/InlineBehaviour.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/Utils/Animations/AnimationExtensions.h"
#include "Korrin/View/Windows/Util/WindowButtons.h"

namespace Entities {

REFLECT(GemCoresClaimWindowData, Object) {
    FIELD(_Offers);
    FIELD(_CoreCurrencyRequirement);
    FIELD(_CoreCurrency10xRequirement);
    FIELD(_HintTabType);
}

REFLECT(GemCoresClaimWindowController, ClaimWindowController) {
    FIELD(_OfferControllers);
    FIELD(_1xOfferSwitch);
    FIELD(_10xOfferSwitch);
    FIELD(_OpenDropChancesButton);
}

namespace {

// The requirement is swapped while the rule is off. Enable runs even if the rule was off before,
// so a switch that OnWindowClosing disabled works again at the next opening.
void Rebind(InlineBehaviour* rule, const Ref<IRequirement>& requirement) {
    if (!rule) return;
    rule->Disable();
    rule->SetWhen(requirement);
    rule->Enable();
}

}  // namespace

void GemCoresClaimWindowController::PrepareToOpenWindow(ClaimWindowContext& context) {
    // Stops tasks left from an earlier opening while their source is still at hand. The new source
    // is tied to the destroy token, so destroying the window ends the flow as well.
    _cts.Cancel();
    _cts = CancellationSource(DestroyToken());
    _ChestAnimator->Owner().SetActive(false);
    ClaimWindowController::PrepareToOpenWindow(context);
    InitializeContext(context);
    _offerManager = AGame::TryGetService<OfferManager>();
    if (_offerManager)
        _offerManager->OfferPurchased.AddListener(this, &GemCoresClaimWindowController::OnOfferPurchased);
}

// Each purchase overwrites the flag, so buying a shown offer and then one that is not shown leaves
// it false. Offers match by OfferID, not by object.
void GemCoresClaimWindowController::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    // The new core itself comes through the chest claimer, which reinitializes this window.
    _boughtAShownOffer = offer && std::ranges::any_of(_OfferControllers, [&](const Weak<OfferController>& controller) {
                             const Ref<IOffer> shown = controller ? controller->CurrentOffer() : nullptr;
                             return shown && shown->OfferID() == offer->OfferID();
                         });
}

void GemCoresClaimWindowController::OnWindowClosed(bool onPreload) {
    if (_offerManager)
        _offerManager->OfferPurchased.RemoveListener(this, &GemCoresClaimWindowController::OnOfferPurchased);
    _offerManager = nullptr;
    ClaimWindowController::OnWindowClosed(onPreload);
}

// Serves both the first opening and Reinitialize. Without GemCoresClaimWindowData the context is
// still replaced and the chest shown, but the offers, switches and tab keep what they had.
void GemCoresClaimWindowController::InitializeContext(ClaimWindowContext& context) {
    ReplaceCurrentContext(Ref<ClaimWindowContext>(&context));
    _ChestAnimator->Owner().SetActive(true);
    const auto data = Cast<GemCoresClaimWindowData>(context.MetaData().ClaimWindowExtraData());
    if (!data) return;

    // Offers and controllers pair up by position: three controllers and two offers fill 0 and 1
    // and hide 2, while offers beyond the last controller are not shown. A null controller still
    // uses up its position, so its offer is skipped too.
    const size_t shown = std::min(_OfferControllers.size(), data->Offers().size());
    for (size_t i = 0; i < _OfferControllers.size(); ++i) {
        if (!_OfferControllers[i]) continue;
        if (i < shown) {
            _OfferControllers[i]->Owner().SetActive(true);
            _OfferControllers[i]->SetDefinition(data->Offers()[i]);
        } else {
            _OfferControllers[i]->Owner().SetActive(false);
        }
    }
    Rebind(_1xOfferSwitch.Get(), data->CoreCurrencyRequirement());
    Rebind(_10xOfferSwitch.Get(), data->CoreCurrency10xRequirement());
    if (_OpenDropChancesButton) {
        // Written into the button's own context ahead of time, so that the drop-chance window
        // finds the tab there when it prepares to open.
        if (const auto chances = Cast<GemDropChanceWindowContext>(_OpenDropChancesButton->Context()))
            chances->SetDefaultTabType(data->HintTabType());
    }
}

bool GemCoresClaimWindowController::TryInitializeWindowBehavior() {
    StartWindowFlow();
    return true;
}

void GemCoresClaimWindowController::StartWindowFlow() {
    _WindowState->ApplyState(STATE_INITIAL);
    StartChestArrival(true, _cts.Token());
}

void GemCoresClaimWindowController::OnContinueClicked() {
    if (_openingChest) {
        // Cleared before the skip, so that OpenChest finds the flag down when it resumes and does
        // not show the summary a second time.
        _openingChest = false;
        SkipAnimation();
        ShowSummary(false);
    } else {
        GoToRepurchase(_cts.Token());
    }
}

void GemCoresClaimWindowController::Reinitialize(const Ref<ClaimWindowContext>& context) {
    // The replaced claim has been shown: what it still has to play, such as counters, plays now.
    const auto claimer = AGame::Service<IGlobalRewardClaimer>();
    // Has to precede InitializeContext, which replaces the current context. Comparing addresses
    // keeps a context that is handed in again from being visually claimed here.
    if (claimer && HasContext() && CurrentContext().ClaimContext && &CurrentContext() != context.Get())
        claimer->PerformVisualClaim(*CurrentContext().ClaimContext);

    InitializeContext(*context);
    _SummaryDisplay->CleanDisplay();
    _rewardsQueue = _currentRewards = RewardUtils::FilterOutHiddenRewards(
        CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(context->Reward()));
    OpenChest(_cts.Token());
}

void GemCoresClaimWindowController::OnWindowClosing() {
    if (_1xOfferSwitch) _1xOfferSwitch->Disable();
    if (_10xOfferSwitch) _10xOfferSwitch->Disable();
    ClaimWindowController::OnWindowClosing();
    _cts.Cancel();
}

// A trigger stays set until a transition consumes it, so all are reset first; a leftover skip
// could otherwise fire during a later animation.
void GemCoresClaimWindowController::SetChestTrigger(const char* trigger) {
    for (const char* other :
         {TRIGGER_OPEN_CHEST, TRIGGER_SHOW_SUMMARY, TRIGGER_NEXT_CHEST_REWARD, TRIGGER_SKIP, TRIGGER_CHEST_ARRIVAL})
        _ChestAnimator->ResetTrigger(other);
    _ChestAnimator->SetTrigger(trigger);
}

Task<> GemCoresClaimWindowController::StartChestArrival(bool openAfterwards, CancellationToken token) {
    SetChestTrigger(TRIGGER_CHEST_ARRIVAL);
    const Weak<Animator> animator = _ChestAnimator;
    // The trigger is taken on the animator's next step, which is when the arrival begins.
    co_await While([animator] { return animator && animator->GetBool(TRIGGER_CHEST_ARRIVAL); }, token);
    co_await AnimatorExtensions::WaitForAnimationEnd(animator, ANIM_STATE_CHEST_ARRIVAL, token);
    if (openAfterwards) OpenChest(token);
}

Task<> GemCoresClaimWindowController::OpenChest(CancellationToken token) {
    _WindowState->ApplyState(STATE_CHEST_ANIMATION);
    _animatingChest = _openingChest = true;
    _rewardVisible = false;
    const auto ready = std::make_shared<bool>(false);
    // The flag is shared, so the signal may still write to it after this coroutine has ended.
    if (_AnimatorEvents) _AnimatorEvents->RewardOpenedSignal.AddOnce(this, [ready] { *ready = true; });
    SetChestTrigger(TRIGGER_OPEN_CHEST);

    const Weak<Animator> animator = _ChestAnimator;
    co_await While([animator] { return animator && animator->GetBool(TRIGGER_OPEN_CHEST); }, token);
    const auto opening = [animator] {
        const AnimatorStateInfo state = animator ? animator->GetCurrentState() : AnimatorStateInfo();
        return state.IsName(ANIM_STATE_OPENING_CHEST) && state.NormalizedTime < 1;
    };
    // Ends on the first of three: the reward signal, the end of the opening animation, or the
    // animator being in another state.
    co_await While([opening, ready] { return opening() && !*ready; }, token);
    // A skip has already shown the summary.
    if (!_openingChest) co_return;
    _animatingChest = _openingChest = false;
    _rewardVisible = true;
    ShowSummary(false);
}

Task<> GemCoresClaimWindowController::GoToRepurchase(CancellationToken token) {
    _WindowState->ApplyState(STATE_INITIAL);
    // No opening follows this arrival, and the repurchase state waits until it has ended.
    co_await StartChestArrival(false, token);
    _WindowState->ApplyState(STATE_REPURCHASE);
}

}  // namespace Entities
