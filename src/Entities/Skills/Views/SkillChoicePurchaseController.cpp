/*
 * Runs one option card from being offered to being sold. The window gives it a skill and says
 * whether it is available and may be touched; those flags, with the sold flag, decide what its
 * buttons accept. A free tap, a paid purchase, a skip-it purchase and a watched video end in the
 * same method, which claims the skill and then signals the window. Button listeners last from
 * waking to destruction, while the watch for taps elsewhere lasts as long as the card is shown.
 */
#include "Entities/Skills/Views/SkillChoicePurchaseController.h"

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(SkillChoicePurchaseController, AViewBehaviour) {
    FIELD(_SkillDisplay).Required();
    FIELD(_MainButton).Required();
    FIELD(_PurchaseButton).Required();
    FIELD(_AvailabilityToggle).Required();
    FIELD(_AdConfirmOverlayToggle).Alias("_AdWatchOverlayToggle").Required();
    FIELD(_VideoButton).Required();
    FIELD(_SkipitState);
    FIELD(_PurchaseWithAdSkipButton);
    FIELD(_PurchaseState).Required();
}

void SkillChoicePurchaseController::OnWake() {
    _MainButton->ClickedSignal.AddListener(this, &SkillChoicePurchaseController::OnMainButtonClicked);
    _PurchaseButton->SignalOnPurchaseSuccess.AddListener(this, &SkillChoicePurchaseController::OnPurchaseSuccessful);
    _VideoButton->SignalVideoWatched.AddListener(this, &SkillChoicePurchaseController::OnVideoWatched);
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    if (_PurchaseWithAdSkipButton) {
        _PurchaseWithAdSkipButton->SignalOnPurchaseSuccess.AddListener(
            this, &SkillChoicePurchaseController::OnPurchaseSuccessful);
        // One skip-it pays for the option's video; without a skip-it currency the button keeps
        // whatever cost it has.
        if (skipits && skipits->Currency()) _PurchaseWithAdSkipButton->SetPurchaseCost({skipits->Currency(), 1});
    }
    if (skipits) {
        skipits->OnSkipStateChangedChanged.AddListener(this, &SkillChoicePurchaseController::UpdateSkipItAvailability);
        UpdateSkipItAvailability();
    }
    AViewBehaviour::OnWake();
}

void SkillChoicePurchaseController::OnDestroy() {
    // The controls are weak references that may be gone before this card during teardown, so each
    // is tested first.
    if (_MainButton)
        _MainButton->ClickedSignal.RemoveListener(this, &SkillChoicePurchaseController::OnMainButtonClicked);
    if (_PurchaseButton) {
        _PurchaseButton->SignalOnPurchaseSuccess.RemoveListener(this,
                                                                &SkillChoicePurchaseController::OnPurchaseSuccessful);
    }
    if (_VideoButton)
        _VideoButton->SignalVideoWatched.RemoveListener(this, &SkillChoicePurchaseController::OnVideoWatched);
    if (_PurchaseWithAdSkipButton) {
        _PurchaseWithAdSkipButton->SignalOnPurchaseSuccess.RemoveListener(
            this, &SkillChoicePurchaseController::OnPurchaseSuccessful);
    }
    if (const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>()) {
        skipits->OnSkipStateChangedChanged.RemoveListener(this,
                                                          &SkillChoicePurchaseController::UpdateSkipItAvailability);
    }
    AViewBehaviour::OnDestroy();
}

void SkillChoicePurchaseController::UpdateSkipItAvailability() {
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    if (skipits && _SkipitState) _SkipitState->ApplyState(skipits->CurrentSkipAvailable());
}

void SkillChoicePurchaseController::SetSkill(Ref<ASkillInstance> skill) {
    _skill = std::move(skill);
    // A card is reused for rerolls and later rounds, so a sale of its former skill must not block
    // the new one. The skill must not be null, as its price is read below.
    _isSold = false;
    _SkillDisplay->SetSkill(_skill);
    const CurrencyAmount price = _skill->GetPrice();
    if (price) _PurchaseButton->SetPurchaseCost(price);
    _AdConfirmOverlayToggle->SetState(false, true);
    _PurchaseState->ApplyState(price.IsFree() ? SkillChoicePurchaseState::Free : SkillChoicePurchaseState::Purchasable);
    RefreshButtons();
}

void SkillChoicePurchaseController::SetAvailable(bool available) {
    _isAvailable = available;
    _AvailabilityToggle->SetState(available);
    RefreshButtons();
}

void SkillChoicePurchaseController::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    RefreshButtons();
}

void SkillChoicePurchaseController::RefreshButtons() {
    // CanBeClaimed also proves that there is a skill, so the price test below is reached with a
    // valid one.
    const bool isOpen = _isInteractable && CanBeClaimed();
    _MainButton->SetInteractable(isOpen && _skill->GetPrice().IsFree());
    _PurchaseButton->PurchaseButton().SetInteractable(isOpen);
    if (!isOpen) _AdConfirmOverlayToggle->SetState(false, true);
}

void SkillChoicePurchaseController::ClaimSkill() {
    if (!CanBeClaimed()) return;
    // Marked sold before the skill is handed over, so that a second call, even one made while
    // AddSkill runs, stops at the check above.
    _isSold = true;
    _PurchaseState->ApplyState(SkillChoicePurchaseState::Sold);
    RefreshButtons();
    AGame::Service<SkillManager>()->AddSkill(_skill);
}

void SkillChoicePurchaseController::OnMainButtonClicked() {
    if (!_skill) return;
    if (_skill->IsRequiresAd()) {
        // The video, or a skip-it in its place, then takes it.
        _AdConfirmOverlayToggle->SetState(true);
        EventSystem::SetSelectedObject(&Owner());
        return;
    }
    if (_skill->GetPrice().IsFree()) return OnPurchaseSuccessful();
    _PurchaseButton->PurchaseButton().Press();
}

void SkillChoicePurchaseController::OnVideoWatched() {
    if (_skill) OnPurchaseSuccessful();
}

void SkillChoicePurchaseController::OnPurchaseSuccessful() {
    // The countdown may have chosen for the player while a video was running.
    if (!_isInteractable || !CanBeClaimed()) return;
    // ClaimSkill marks the card sold first, so a listener that counts the claimable cards no
    // longer finds this one.
    ClaimSkill();
    SignalSkillPurchased.Dispatch(*this);
}

Task<> SkillChoicePurchaseController::WatchTaps(CancellationToken token) {
    while (true) {
        // Polled frame by frame because a tap outside the card does not reach the card's own
        // buttons. The loop has no exit of its own: hiding the card cancels the token.
        co_await NextFrame(token);
        for (const Touch& touch : Input::Touches()) {
            if (touch.Phase == TouchPhase::Began) HandleTapAnywhere(touch.Position);
        }
    }
}

void SkillChoicePurchaseController::HandleTapAnywhere(Vector2 screenPosition) {
    // Only a card on a canvas has graphics that a tap can hit.
    if (!_AdConfirmOverlayToggle->State() || !Owner().GetComponentInParent<Canvas>(Inactive::Include)) return;
    const std::vector<Graphic*> hits = Canvases::Raycast(screenPosition);
    // A tap that hits no graphic at all leaves the overlay open, as does one whose first hit lies
    // under this card.
    if (!hits.empty() && !hits.front()->Owner().IsChildOf(Owner())) _AdConfirmOverlayToggle->SetState(false);
}

}  // namespace Entities
