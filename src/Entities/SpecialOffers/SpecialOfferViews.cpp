/*
 * Puts special offers in front of the player, as popup windows after games and as buttons on the
 * menu. The popup task takes entries from the queue of SpecialOfferManager, has each recorded as
 * displayed and then opens its window, while the buttons follow the manager's active offers and
 * open a window when clicked. Both routes hand the window a context with a content template and
 * the offer. The window controller instantiates that template and drives it through Initialize, a
 * close signal and Terminate. Services are held weakly, so the code checks that they are there
 * before using them.
 */
#include "Entities/SpecialOffers/SpecialOfferViews.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/SpecialOffers/SpecialOfferManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(OfferWindowContext, Object) {}

REFLECT(ASpecialOfferController, ParentViewBehaviour) {}

REFLECT(OfferWindowController, AWindowController) {
    FIELD(_Content).Required();
}

REFLECT(RedadSpecialOfferController, ASpecialOfferController) {
    FIELD(_OfferDisplay).Required();
    FIELD(_SimpleTimerView);
}

REFLECT(TryOpenSpecialOfferTask, AWindowPopupTask) {
    FIELD(_WindowDefinition).Required();
    FIELD(_MaxDisplayedOffers).Min(1);
    FIELD(_GamesPlayedVariable).Required();
    FIELD(_LastDisplayedOfferAtPlayedGamesVariable).Required();
}

REFLECT(SpecialOfferQueuedCondition, ABoolCondition) {}

// The toggle and the timer view are not marked as required, and UpdateDisplay does without either
// when it is unset.
REFLECT(UpsellOfferButton, AViewBehaviour) {
    FIELD(_IsVisibleToggle);
    FIELD(_VisualSwitcher);
    FIELD(_OpenWindowButton).Required();
    FIELD(_TimerView);
    FIELD(_OfferWindow).Required();
}

REFLECT(UpsellOfferButtonsController, AViewBehaviour) {
    FIELD(_UpsellOfferButton).Required();
    FIELD(_Content).Required();
}

REFLECT(SpecialOfferButtonController, AViewBehaviour) {
    FIELD(_IsVisibleToggle);
    FIELD(_SpecialOfferDefinition).Required();
    FIELD(_OpenWindowButton).Required();
    FIELD(_OfferWindow).Required();
}

using Economy::SpecialOfferDefinition;

namespace {

// The offer supplies both parts of the context: the template to instantiate and, as its data, the
// offer itself. It is dereferenced here, so callers must pass one that is not null.
Ref<OfferWindowContext> WindowContextOf(const Ref<SpecialOfferDefinition>& offer) {
    return New<OfferWindowContext>(offer->SpecialOfferController(), offer);
}

// Does not wait for the window, unlike the popup task. With no window service or a null offer the
// click does nothing.
void OpenOfferWindow(const Ref<WindowDefinition>& window, const Ref<SpecialOfferDefinition>& offer) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (windows && offer) windows->OpenWindowOnRoot(window, WindowContextOf(offer));
}

}  // namespace

void OfferWindowController::OnWindowOpening() {
    WindowController::OnWindowOpening();
    const OfferWindowContext& context = CurrentContext();
    // Made before the window begins to show, so that the content is shown along with it.
    for (const Ref<SceneObject>& child : _Content->Children()) child->Destroy();
    // Cleared first, so that a context without a template leaves OnWindowClosing nothing to
    // terminate.
    _specialOfferController = nullptr;
    if (!context.SpecialOfferController) return;
    _specialOfferController = &Instantiate(*context.SpecialOfferController, _Content.Get());
    _specialOfferController->Initialize(context.Data);
    _specialOfferController->SignalCloseWindow.AddListener(this, &OfferWindowController::WindowCloseRequest);
}

// The listener goes before Terminate, so that a close request raised while the content shuts down
// does not reach a window that is already closing. The content is switched off here but stays
// under _Content until the next opening destroys it.
void OfferWindowController::OnWindowClosing() {
    if (_specialOfferController) {
        _specialOfferController->SignalCloseWindow.RemoveListener(this, &OfferWindowController::WindowCloseRequest);
        _specialOfferController->Terminate();
        _specialOfferController->Owner().SetActive(false);
    }
    AWindowController::OnWindowClosing();
}

// Data of another type, or an offer without a pack, leaves the display as it is and adds no
// listener.
void RedadSpecialOfferController::Initialize(const Ref<Object>& data) {
    const Ref<SpecialOfferDefinition> offer = Cast<SpecialOfferDefinition>(data);
    if (!offer || !offer->OfferDefinition()) return;
    // The pack itself at its own price, as its provider makes it, whatever sale of it runs meanwhile.
    _OfferDisplay->SetInstance(offer->OfferDefinition()->CreateBaseDefinition());
    // The countdown may run under the id of an active entry rather than the offer's own, so the
    // manager is asked for it. Without a manager the id is built from the offer: an offer id of
    // "gems" gives "duration_gems".
    if (_SimpleTimerView) {
        const Weak<SpecialOfferManager> manager = AGame::TryGetService<SpecialOfferManager>();
        _SimpleTimerView->SetTimerID(manager ? manager->DurationTimerID(*offer)
                                             : SpecialOfferManager::DURATION_TIMER_ID + offer->OfferID());
    }
    _OfferDisplay->SignalPurchaseResult.AddListener(this, &RedadSpecialOfferController::OnOfferPurchased);
}

// The display is held weakly and may be gone before the window closes.
void RedadSpecialOfferController::Terminate() {
    if (!_OfferDisplay) return;
    _OfferDisplay->SignalPurchaseResult.RemoveListener(this, &RedadSpecialOfferController::OnOfferPurchased);
    _OfferDisplay->SetInstance(nullptr);
}

void RedadSpecialOfferController::OnOfferPurchased(Ref<PurchaseContext> context) {
    // A store purchase succeeds as its sheet opens: the window makes way for it.
    if (context && context->State() == PurchaseState::Success) SignalCloseWindow.Dispatch();
}

Task<> TryOpenSpecialOfferTask::Execute(CancellationToken token) {
    // Limits the popup to one run per count of games: with 12 played and 12 recorded nothing
    // opens, while at 13 the task goes on and later records 13.
    if (_LastDisplayedOfferAtPlayedGamesVariable->Value() == _GamesPlayedVariable->Value()) co_return;
    const Weak<SpecialOfferManager> manager = AGame::TryGetService<SpecialOfferManager>();
    if (!manager) co_return;
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    // If this window is already open, for example from a button that uses the same definition, the
    // task lets the player finish with it first.
    if (windows) {
        if (const Ref<WindowDetail> open = windows->GetOpenedWindow(*_WindowDefinition))
            co_await WithCancellation(open->WaitForClosed(), token);
    }
    // The queue stops waiting for a cancelled task, which must then not open windows over what came instead.
    if (token.IsCanceled() || !manager || manager->QueuedRedadOffers().empty()) co_return;
    // Recorded before any window opens, so this count of games is used up even if
    // TakeNextDisplayable then drops every entry. An empty queue has returned above without
    // recording, so an offer queued later at the same count can still be shown.
    _LastDisplayedOfferAtPlayedGamesVariable->SetValue(_GamesPlayedVariable->Value());
    // With a limit of 2 and three displayable entries, two windows open one after the other and
    // the third entry stays queued.
    for (int shown = 0; shown < _MaxDisplayedOffers; ++shown) {
        // Checked in each round, because the token may be cancelled or the manager destroyed while
        // the previous window was open.
        if (token.IsCanceled() || !manager) co_return;
        const std::optional<SpecialOfferEntry> next = manager->TakeNextDisplayable();
        if (!next) co_return;
        // Must come before the window opens: it makes the entry active and times it, and the
        // content asks for that timer through DurationTimerID as it initializes.
        manager->RedadOfferDisplayed(*next);
        co_await WithCancellation(OpenAndWaitForWindowResult(_WindowDefinition, WindowContextOf(next->Offer)), token);
    }
}

// Looks at the queue without filtering it, so it can hold for entries that TakeNextDisplayable
// will drop; the task then ends without a window.
bool SpecialOfferQueuedCondition::GetValue() const {
    const Weak<SpecialOfferManager> manager = AGame::TryGetService<SpecialOfferManager>();
    return manager && !manager->QueuedRedadOffers().empty();
}

// May be called before or after the button is shown. The presets apply at once, while the toggle
// and the timer wait for OnShow if the button is not visible yet. A null offer counts as inactive.
void UpsellOfferButton::SetOffer(Ref<Economy::SpecialOfferDefinition> offer) {
    _specialOfferDefinition = std::move(offer);
    if (_specialOfferDefinition) _VisualSwitcher.ApplyPresets(_specialOfferDefinition->GetVisualPresetBundle());
    if (IsVisible()) UpdateDisplay();
}

void UpsellOfferButton::OnShow() {
    AViewBehaviour::OnShow();
    // Fetched ahead of UpdateDisplay, which treats a missing manager as an inactive offer.
    _offerManager = AGame::TryGetService<SpecialOfferManager>();
    UpdateDisplay();
    _OpenWindowButton->ClickedSignal.AddListener(this, &UpsellOfferButton::OnOpenWindowPressed);
    // An offer that ends while the menu shows takes its button with it, rather than leave it counting at "0s".
    if (_offerManager) _offerManager->SignalOfferEnded.AddListener(this, &UpsellOfferButton::UpdateDisplay);
}

void UpsellOfferButton::OnHide() {
    if (_offerManager) _offerManager->SignalOfferEnded.RemoveListener(this, &UpsellOfferButton::UpdateDisplay);
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.RemoveListener(this, &UpsellOfferButton::OnOpenWindowPressed);
    AViewBehaviour::OnHide();
}

// Also runs when the time of some other offer runs out, so it works out the state of its own offer
// afresh. The timer id is asked for again because the first active entry that shows the offer may
// have changed.
void UpsellOfferButton::UpdateDisplay() {
    const bool active =
        _offerManager && _specialOfferDefinition && _offerManager->IsRedadOfferActive(*_specialOfferDefinition);
    if (_IsVisibleToggle) _IsVisibleToggle->SetState(active);
    if (_TimerView && _offerManager && _specialOfferDefinition)
        _TimerView->SetTimerID(_offerManager->DurationTimerID(*_specialOfferDefinition));
}

void UpsellOfferButton::OnOpenWindowPressed() {
    OpenOfferWindow(_OfferWindow, _specialOfferDefinition);
}

void UpsellOfferButtonsController::OnWake() {
    _specialOfferManager = AGame::TryGetService<SpecialOfferManager>();
    AViewBehaviour::OnWake();  // Last: it shows the view at once when its parent is shown.
}

void UpsellOfferButtonsController::OnShow() {
    AViewBehaviour::OnShow();
    // Tries again in case the service was not available when the view woke.
    if (!_specialOfferManager) _specialOfferManager = AGame::TryGetService<SpecialOfferManager>();
    if (!_specialOfferManager) return;
    _specialOfferManager->SignalNewOfferActive.AddListener(this, &UpsellOfferButtonsController::DisplayedOffer);
    const std::vector<Ref<SpecialOfferDefinition>> active = _specialOfferManager->GetActiveOffers();
    // Brings the buttons in line with the active offers. With buttons for A and B and active
    // offers B and C, A is destroyed here, B keeps its button, and the loop below makes one for C.
    // Entries whose button no longer exists are dropped too.
    std::erase_if(_activeUpsellOfferButtons, [&](const Weak<UpsellOfferButton>& button) {
        if (button && std::ranges::count(active, button->SpecialOfferDefinition()) > 0) return false;
        if (button) button->Owner().Destroy();
        return true;
    });
    for (const Ref<SpecialOfferDefinition>& offer : active) {
        // Shows also holds an offer that is listed twice to a single button.
        if (offer && !Shows(*offer)) SpawnNewOffer(offer);
    }
}

// Offers that become active while the view is hidden are not heard here; the next OnShow picks
// them up from GetActiveOffers.
void UpsellOfferButtonsController::OnHide() {
    if (_specialOfferManager)
        _specialOfferManager->SignalNewOfferActive.RemoveListener(this, &UpsellOfferButtonsController::DisplayedOffer);
    AViewBehaviour::OnHide();
}

void UpsellOfferButtonsController::DisplayedOffer(const Ref<SpecialOfferDefinition>& offer) {
    if (offer && !Shows(*offer)) SpawnNewOffer(offer);
}

// Does not look for an existing button itself, so callers ask Shows first or the offer gets a
// second one.
void UpsellOfferButtonsController::SpawnNewOffer(const Ref<SpecialOfferDefinition>& offer) {
    SceneObject& made = Instantiate(*_UpsellOfferButton, _Content.Get());
    UpsellOfferButton* button = made.GetComponent<UpsellOfferButton>();
    if (!button) {
        Debug::LogErrorFormat("[UpsellOfferButtonsController] '{}' has no UpsellOfferButton", made.Name());
        made.Destroy();
        return;
    }
    // The button may already have been shown without an offer during Instantiate; SetOffer then
    // refreshes it.
    button->SetOffer(offer);
    _activeUpsellOfferButtons.emplace_back(button);
}

// Compares addresses, so two definitions with equal contents count as different offers. A button
// that was destroyed no longer counts.
bool UpsellOfferButtonsController::Shows(const SpecialOfferDefinition& offer) const {
    return std::ranges::any_of(_activeUpsellOfferButtons, [&](const Weak<UpsellOfferButton>& button) {
        return button && button->SpecialOfferDefinition().Get() == &offer;
    });
}

void SpecialOfferButtonController::OnShow() {
    AViewBehaviour::OnShow();
    _offerManager = AGame::TryGetService<SpecialOfferManager>();
    UpdateDisplay();
    _OpenWindowButton->ClickedSignal.AddListener(this, &SpecialOfferButtonController::OnOpenWindowPressed);
}

void SpecialOfferButtonController::OnHide() {
    if (_OpenWindowButton)
        _OpenWindowButton->ClickedSignal.RemoveListener(this, &SpecialOfferButtonController::OnOpenWindowPressed);
    AViewBehaviour::OnHide();
}

// A missing manager hides the button. The offer is dereferenced without a check, which relies on
// the required field being set.
void SpecialOfferButtonController::UpdateDisplay() {
    if (_IsVisibleToggle)
        _IsVisibleToggle->SetState(_offerManager && _offerManager->IsRedadOfferActive(*_SpecialOfferDefinition));
}

void SpecialOfferButtonController::OnOpenWindowPressed() {
    OpenOfferWindow(_OfferWindow, _SpecialOfferDefinition);
}

}  // namespace Entities
