/*
 * Drives two kinds of offer wall button. One opens the wall and mirrors its readiness, listening
 * to the ads service's signals only between show and hide and asking for readiness again after
 * each signal. The other asks for the wall's currency totals, moves from idle through waiting to a
 * result, and has IOfferWallManager turn the answer into a reward. Its subclass pays that reward
 * through the global claimer first, then confirms it to the manager, and only then shows it. The
 * order matters, because the manager's record may move only for credits that were really paid.
 */
#include "Korrin/Adverts/OfferWallUtils/OfferWallButtons.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/OfferWallUtils/OfferWallManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

namespace {

/// New credits fly in from a point in front of the camera, as the reward service's own do.
const Vector3 CLAIM_FLIGHT_START{0, 0, 30};

}  // namespace

REFLECT(OpenOfferWallButton, ParentViewBehaviour) {
    FIELD(_Button).Alias("_button");
    FIELD(_WhenOfferWallAvailabilityChanged).Alias("WhenOfferWallAvailabilityChanged");
    FIELD(_ToggleableBehaviour).Alias("_toggleableBehaviour");
    FIELD(_PlacementID).Alias("PlacementID");
    FIELD(_CurrentlyUnavailableToast);
    FIELD(_UnavailableToast);
    FIELD(_DisabledToast);
}

REFLECT(AOfferWallCurrencyUpdateButton, AViewBehaviour) {
    FIELD(_button).Required();
    FIELD(IdlePreset);
    FIELD(WaitingForResultPreset);
    FIELD(FailedPreset);
    FIELD(NothingNewPreset);
}

REFLECT(OfferWallCurrencyUpdateButton, AOfferWallCurrencyUpdateButton) {
    FIELD(ClaimRewardWindow);
}

// Opening the wall.

void OpenOfferWallButton::Toast(const LocalizedString& text, const char* fallback) {
    AndroidToast::ShowMessage(text.IsEmpty() ? std::string(fallback) : text.ToString(), false);
}

bool OpenOfferWallButton::IsOfferWallReady() {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && ads->IsOfferWallReady();
}

// Signals missed while hidden are made up for by the UpdateState at the end, which asks for the
// current readiness. The ads signals are joined only if the service exists at this moment, so one
// that arrives later is not heard until the next show.
void OpenOfferWallButton::OnShow() {
    ParentViewBehaviour::OnShow();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnOfferWallLoadedChangeSignal.AddListener(this, &OpenOfferWallButton::OnOfferWallAvailabilityChanged);
        ads->OnOfferWallVisibleChangeSignal.AddListener(this, &OpenOfferWallButton::OnOfferWallVisibilityChanged);
    }
    if (!_Button) _Button = GetComponent<Button>();
    // The flag is set in the same step that tests it, so a second show without a hide between does
    // not add the click listener twice. OnHide clears it the same way and removes only what was
    // added.
    if (_Button && !std::exchange(_isClickListenerRegistered, true))
        _Button->ClickedSignal.AddListener(this, &OpenOfferWallButton::OnClick);
    UpdateState();
}

void OpenOfferWallButton::OnHide() {
    ParentViewBehaviour::OnHide();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnOfferWallLoadedChangeSignal.RemoveListener(this, &OpenOfferWallButton::OnOfferWallAvailabilityChanged);
        ads->OnOfferWallVisibleChangeSignal.RemoveListener(this, &OpenOfferWallButton::OnOfferWallVisibilityChanged);
    }
    if (std::exchange(_isClickListenerRegistered, false) && _Button)
        _Button->ClickedSignal.RemoveListener(this, &OpenOfferWallButton::OnClick);
}

// The flag is passed on to outside listeners but does not decide the button's look. Readiness is
// asked for afresh, since a wall that has just closed may have nothing loaded for the next
// opening.
void OpenOfferWallButton::OnOfferWallVisibilityChanged(bool visible) {
    SignalOfferWallVisible.Dispatch(visible);
    UpdateState();
}

// Each mode touches only its own target, and a missing target is skipped quietly. With
// SetGraphicAlpha the button only fades, to half opacity when not ready, and can still be pressed.
void OpenOfferWallButton::UpdateState(bool ready) {
    using enum ActionOnOfferWallAvailabilityChanged;
    switch (_WhenOfferWallAvailabilityChanged) {
        case SetButtonInteractable:
            if (_Button) _Button->SetInteractable(ready);
            break;
        case SetToggle:
            if (_ToggleableBehaviour) _ToggleableBehaviour->SetState(ready);
            break;
        case SetButtonActive:
            if (_Button) _Button->Owner().SetActive(ready);
            break;
        case SetGraphicAlpha:
            if (Graphic* graphic = _Button ? _Button->TargetGraphic() : nullptr) graphic->SetAlpha(ready ? 1 : 0.5f);
            break;
        // Nothing is drawn in this mode; the look is left to whoever listens to the button's
        // signals.
        case DispatchEvent: break;
    }
}

void OpenOfferWallButton::OnClick() {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // Without the ads service there is no wall to ask for; the button still reads as not ready after the click.
    if (!ads) {
        Toast(_CurrentlyUnavailableToast, "Currently unavailable");
        return UpdateState(false);
    }
    const bool ready = IsOfferWallReady();
    if (!ready) Toast(_CurrentlyUnavailableToast, "Currently unavailable");
    if (ready && ads->IsOfferWallTurnedOff()) Toast(_DisabledToast, "Disabled");
    if (!ads->ShowOfferWallIfReady(_PlacementID)) OnFailedToShowOfferWall();
    // Runs after success and failure alike, so the button ends the click as not ready. The next
    // load or visibility signal, or the next show, works the state out again.
    UpdateState(false);
}

void OpenOfferWallButton::OnFailedToShowOfferWall() {
    Debug::LogError("[Offer wall button] Failed to show on Click", this);
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    const bool ready = IsOfferWallReady();
    if (!ready) {
        Toast(_CurrentlyUnavailableToast, "Currently unavailable");
    } else if (ads && ads->IsOfferWallTurnedOff()) {
        Toast(_UnavailableToast, "Unavailable");
    } else {
        Toast(_DisabledToast, "Disabled");
    }
    SignalOfferWallAvailable.Dispatch();
    // During a click this result does not last, because OnClick sets the not-ready state once this
    // handler returns.
    UpdateState();
}

// Asking for new credits.

void AOfferWallCurrencyUpdateButton::OnShow() {
    AViewBehaviour::OnShow();
    _button->ClickedSignal.AddListener(this, &AOfferWallCurrencyUpdateButton::OnClick);
    // Failed and NothingNew have no way back to Idle by a press, since OnClick ignores every state
    // but Idle. Showing the button again is what makes it usable after them.
    SetState(BtnState::Idle);
}

void AOfferWallCurrencyUpdateButton::OnHide() {
    AViewBehaviour::OnHide();
    if (_button) _button->ClickedSignal.RemoveListener(this, &AOfferWallCurrencyUpdateButton::OnClick);
}

void AOfferWallCurrencyUpdateButton::OnDestroy() {
    AViewBehaviour::OnDestroy();
    // Letting go of the button here means that an OnHide arriving later finds no button and skips
    // the removal.
    _button = nullptr;
}

// The preset is applied before the state is stored, so a value outside the four throws and leaves
// the current state as it was.
void AOfferWallCurrencyUpdateButton::SetState(BtnState state) {
    switch (state) {
        case BtnState::Idle: IdlePreset.Apply(); break;
        case BtnState::WaitingForResult: WaitingForResultPreset.Apply(); break;
        case BtnState::Failed: FailedPreset.Apply(); break;
        case BtnState::NothingNew: NothingNewPreset.Apply(); break;
        default: throw std::out_of_range("state");
    }
    _currentState = state;
}

// Only an idle button asks, so repeated presses during a wait start no second request. A missing
// service and a null promise both end in Failed.
void AOfferWallCurrencyUpdateButton::OnClick() {
    if (_currentState != BtnState::Idle) return;
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    const Ref<Promise<OfferWallCurrencyUpdates>> update = ads ? ads->GetOfferWallCurrencyUpdate() : nullptr;
    if (!update) return SetState(BtnState::Failed);
    // Waiting is set before the handlers are attached. Should the promise already be settled and
    // answer at once, its result must come last and not be overwritten by the waiting state.
    SetState(BtnState::WaitingForResult);
    update->Then(this, &AOfferWallCurrencyUpdateButton::OnCurrencyUpdateReceived);
    update->Fail({this, &AOfferWallCurrencyUpdateButton::OnFailedToGetUpdate});
}

// The totals are compared with the manager's mirror wallet rather than paid as they come. The
// empty list is tested separately because TryGetRewardDifference returns true for it with a null
// reward.
void AOfferWallCurrencyUpdateButton::OnCurrencyUpdateReceived(const OfferWallCurrencyUpdates& updates) {
    const Weak<IOfferWallManager> rewards = AGame::TryGetService<IOfferWallManager>();
    if (!rewards) {
        Debug::LogErrorFormat(this, "[{}] OnCurrencyUpdateReceived() - IOfferWallManager Service not found",
                              TypeName());
        return SetState(BtnState::Failed);
    }
    Ref<IRewardInstance> reward;
    // An answer that owes nothing ends the wait too, or the button would stay deaf until it is shown again.
    if (updates.empty() || !rewards->TryGetRewardDifference(&updates, reward)) return SetState(BtnState::NothingNew);
    OnRewardReceived(reward);
}

// Both services are checked before anything is paid. Paying without the manager would leave the
// mirror behind, and the next answer would offer the same credits again.
bool AOfferWallCurrencyUpdateButton::HasServices() const {
    if (!AGame::TryGetService<IGlobalCurrencyClaimer>()) {
        Debug::LogErrorFormat(this, "[{}] OnCurrencyUpdateReceived() - IGlobalCurrencyClaimer Service not found",
                              TypeName());
        return false;
    }
    if (!AGame::TryGetService<IOfferWallManager>()) {
        Debug::LogErrorFormat(this, "[{}] OnCurrencyUpdateReceived() - IOfferWallManager Service not found",
                              TypeName());
        return false;
    }
    return true;
}

bool AOfferWallCurrencyUpdateButton::ClaimReward(const Ref<IRewardInstance>& reward, bool) {
    if (!HasServices() || !reward || !AGame::Service<IGlobalCurrencyClaimer>()->TryClaim(*reward)) return false;
    // The payment leaves the reward marked as claimed, and ConfirmRewardsAsClaimed refuses such a
    // reward. The reset must therefore stand between the two calls.
    RewardUtils::ResetClaimedState(reward);
    AGame::Service<IOfferWallManager>()->ConfirmRewardsAsClaimed(reward);
    return true;
}

// Follows the same order as ClaimReward, but hands back the display updates so that the caller can
// choose when the counters move. An empty optional means that the mirror was not touched either.
std::optional<DisplayUpdates> AOfferWallCurrencyUpdateButton::ClaimRewardSilently(const Ref<IRewardInstance>& reward) {
    DisplayUpdates updated;
    if (!HasServices() || !reward ||
        !AGame::Service<IGlobalCurrencyClaimer>()->TryClaimSilently(*reward, true, updated))
        return std::nullopt;
    RewardUtils::ResetClaimedState(reward);
    AGame::Service<IOfferWallManager>()->ConfirmRewardsAsClaimed(reward);
    return updated;
}

void OfferWallCurrencyUpdateButton::OnRewardReceived(const Ref<IRewardInstance>& reward) {
    // Idle comes first, so the button can be pressed again however the claim ends.
    SetState(BtnState::Idle);
    // Only what was paid is shown; after a failure the next press finds the same credits again.
    const std::optional<DisplayUpdates> updated = ClaimRewardSilently(reward);
    if (!updated) return;
    if (!ClaimRewardWindow) {
        const Camera* camera = Camera::Main();
        // The conversion to Vector2 drops the depth and keeps the screen position. Without a main
        // camera the updates still animate, only with no starting point given.
        const std::optional<Vector2> from =
            camera ? std::optional(Vector2(camera->WorldToScreenPoint(CLAIM_FLIGHT_START))) : std::nullopt;
        for (const Ref<IUpdateCurrencyDisplayValue>& each : *updated) each->Animate(from);
    } else if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>()) {
        windows->OpenWindowOnRoot(ClaimRewardWindow, reward);
    }
}

}  // namespace Korrin
