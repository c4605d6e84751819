/*
 * Drives three pieces of account interface: the migration window, the platform sign-up window and
 * the button that links a platform account. The migration window listens to its buttons from
 * opening to closing, while the other two bind theirs on waking. The link button mirrors the
 * authentication service: it follows the service's linked signal while shown, and a click runs
 * Link, which waits for the answer and passes it on through OnLinkResult.
 */
#include "Korrin/GameServices/AuthenticationViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/NetworkLoadingOverlay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(MigrationWindowController, AWindowController) {
    FIELD(_CancelButton);
    FIELD(_LoadSavedDataButton);
}

REFLECT(PlatformSignUpWindowController, AWindowController) {
    FIELD(_LoginButton);
}

REFLECT(PlatformLinkButton, AViewBehaviour) {
    FIELD(_IsLinkedToggle);
    FIELD(_Button);
    FIELD(_MultiStateBehaviour);
}

void MigrationWindowController::PrepareToOpenWindow() {
    // Drops the listeners of an earlier opening that has not been closed, so that one click does
    // not reach the handler twice.
    Unbind();
    if (_CancelButton) _CancelButton->ClickedSignal.AddListener(this, &MigrationWindowController::OnCancelClicked);
    if (_LoadSavedDataButton)
        _LoadSavedDataButton->ClickedSignal.AddListener(this, &MigrationWindowController::OnLoadClicked);
    _bound = true;
}

void MigrationWindowController::OnWindowClosing() {
    Unbind();
}

void MigrationWindowController::Unbind() {
    // Clears the flag as it reads it, which makes a second call do nothing. Preparing and closing
    // can therefore both call this in any order.
    if (!std::exchange(_bound, false)) return;
    if (_CancelButton) _CancelButton->ClickedSignal.RemoveListener(this, &MigrationWindowController::OnCancelClicked);
    if (_LoadSavedDataButton)
        _LoadSavedDataButton->ClickedSignal.RemoveListener(this, &MigrationWindowController::OnLoadClicked);
}

void PlatformSignUpWindowController::OnWake() {
    if (_LoginButton)
        _LoginButton->ClickedSignal.AddListener(this, &PlatformSignUpWindowController::OnLoginButtonClicked);
    WindowController::OnWake();
}

void PlatformSignUpWindowController::OnDestroy() {
    if (_LoginButton)
        _LoginButton->ClickedSignal.RemoveListener(this, &PlatformSignUpWindowController::OnLoginButtonClicked);
    WindowController::OnDestroy();
}

// At each opening rather than each showing: a failed link opens the account window over this one, and the error that
// it left here must still be there to read when that window closes.
void PlatformSignUpWindowController::OnWindowOpening() {
    ShowError({});
    RefreshState();
}

void PlatformSignUpWindowController::RefreshState() {
    // Without the authentication service there is nothing to sign in with, so the button stays
    // disabled until a later refresh finds it.
    if (_LoginButton) _LoginButton->SetInteractable(AGame::IsServiceRegistered<AuthenticationManager>());
}

void PlatformLinkButton::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &PlatformLinkButton::OnClicked);
    if (_MultiStateBehaviour) _MultiStateBehaviour->ApplyState(LinkPlatformType::Android);
    AViewBehaviour::OnWake();
}

void PlatformLinkButton::OnShow() {
    // Looked up again at a later showing if it was not there before.
    if (!_authManager) _authManager = AGame::TryGetService<AuthenticationManager>();
    if (!_authManager) {
        Log::Error("[PlatformLinkButton] Couldn't find auth manager");
        return;
    }
    _authManager->OnPlatformAccountLinked.AddListener(this, &PlatformLinkButton::UpdateAccountLinked);
    // A link made while the button was hidden sent its signal unheard, so the state is also read
    // once here.
    UpdateAccountLinked();
}

void PlatformLinkButton::OnHide() {
    if (_authManager)
        _authManager->OnPlatformAccountLinked.RemoveListener(this, &PlatformLinkButton::UpdateAccountLinked);
}

void PlatformLinkButton::UpdateAccountLinked() {
    const bool linked = _authManager && _authManager->IsLinkedToPlatform();
    if (_IsLinkedToggle) _IsLinkedToggle->SetState(linked);
    // A device without a game sign-in has nothing to link with.
    if (_Button) _Button->SetInteractable(_authManager && _authManager->HasPlatformAdapter() && !linked);
}

void PlatformLinkButton::OnClicked() {
    // The account may have been linked since the button was last refreshed.
    if (!_authManager || _authManager->IsLinkedToPlatform()) return;
    Link();
}

Task<> PlatformLinkButton::Link() {
    // Keeps this button alive until the coroutine ends, since its members are used after the wait.
    // The services are held weakly, so the overlay is tested again before it is switched off.
    const Ref<PlatformLinkButton> self = this;
    const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>();
    if (!authentication) co_return;
    // Blocks a second click while the request runs. UpdateAccountLinked below enables the button
    // again if the account is still not linked, a case in which the linked signal does not do it.
    if (_Button) _Button->SetInteractable(false);
    const Weak<NetworkLoadingOverlay> overlay = AGame::TryGetService<NetworkLoadingOverlay>();
    if (overlay) overlay->SetState(true);
    const GameServicesResponse<> response = co_await authentication->LinkPlatform({.ForceLink = false});
    if (overlay) overlay->SetState(false);
    UpdateAccountLinked();
    // Sent last, so listeners find the overlay gone and the button up to date, after a failure as
    // well as a success.
    OnLinkResult.Dispatch(response);
}

}  // namespace Korrin
