/*
 * Runs the account windows and buttons: moving to the player of a platform account, linking one,
 * deleting the account or the local saves, and showing the player's id and name. Where saves are
 * abandoned or wiped, cloud tracking is stopped first, so that the cloud does not receive them. A
 * deletion goes from the click through a confirmation to the subclass's Delete, which reports back
 * through OnDeletedActionCompleted; success ends in quitting the game. The text views read a
 * variable when shown and again when copied.
 */
#include "Entities/Online/AccountViews.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Clipboard.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Online/CloudSave.h"
#include "Entities/Online/QuonAuthenticationManager.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(QuonMigrationWindowController, MigrationWindowController) {}

REFLECT(QuonPlatformSignUpWindowController, PlatformSignUpWindowController) {
    FIELD(_PlatformLinkButton).Required();
    FIELD(_ErrorLog);
}

REFLECT(PlatformLinkPromptWindowController, AWindowController) {
    FIELD(_PlatformLinkButton).Required();
}

REFLECT(ADeletionButton, AViewBehaviour) {
    FIELD(_DeleteConfirmationWindow).Required();
    FIELD(_ConfirmationWindowSetup).Required();
    FIELD(_SuccessfullyDeletedConfirmationWindowSetup).Required();
    FIELD(_ErrorConfirmationWindowSetup).Required();
    FIELD(_DeleteButton).Required();
}

REFLECT(AccountDeletionButton, ADeletionButton) {}
REFLECT(LocalSaveDeletionButton, ADeletionButton) {}

REFLECT(APlayerTextView, AViewBehaviour) {
    FIELD(_CopyButton);
    FIELD(_CopiedText);
}

REFLECT(UserIdView, APlayerTextView) {
    // The text may be left out, since UpdateText tests it, but the variable may not, since Value
    // dereferences it.
    FIELD(_IdText);
    FIELD(_PlayerIdVariable).Required();
}

REFLECT(UserNameView, APlayerTextView) {
    FIELD(_FullNameText);
    FIELD(_PlayerNameVariable).Required();
}

namespace {

void ShowLoadingOverlay(bool shown) {
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    if (!views) return;
    if (shown) {
        views->ShowLoadingOverlay();
    } else {
        views->HideLoadingOverlay();
    }
}

// Callers test the result: the migration does not start without it, while the deletions go on.
Weak<SimpleSyncCloudSaveManager> CloudSave() {
    return AGame::TryGetServiceAndCast<ICloudSaveData, SimpleSyncCloudSaveManager>();
}

}  // namespace

// The migration window.

void QuonMigrationWindowController::OnLoadSavedDataButtonClicked() {
    LoadSavedData();
}

Task<> QuonMigrationWindowController::LoadSavedData() {
    // Keeps the window's object alive across the awaits, as the click handler lets go of the
    // returned task.
    const Ref<QuonMigrationWindowController> self = this;
    const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>();
    const Weak<SimpleSyncCloudSaveManager> cloud = CloudSave();
    if (!authentication || !cloud) co_return;
    ShowLoadingOverlay(true);
    authentication->AnonymousSignOut();
    const GameServicesResponse<> response = co_await authentication->SignInPlatform({});
    ShowLoadingOverlay(false);
    // Both are asked, since a sign-in may succeed without a platform link; the log below tells the
    // two cases apart.
    if (response.Sucessfull && authentication->IsLinkedToPlatform()) {
        // The saves on the device are another player's: none of them may reach the restored player's cloud before
        // the reboot, whose start merges them into its copy, keeping that copy, so that nothing bought here is lost.
        cloud->StopTracking();
        cloud->MergeIntoNextCopy();
        authentication->AnonymousSignOut();
        GameRebootUtility::Reboot();
        co_return;
    }
    Log::Error("{}", response.Sucessfull ? "Couldn't load old data" : "SignIn to platform failed");
    // The player who was signed in goes on: the stored session is still theirs.
    if (!response.Sucessfull) co_await authentication->AnonymousSignIn({.CreateAccount = false});
}

// The sign-up window and the link prompt.

void QuonPlatformSignUpWindowController::OnWindowOpening() {
    PlatformSignUpWindowController::OnWindowOpening();
    // Listens while the window is open; OnWindowClosing takes the listener off again, so that
    // reopening does not handle one result twice.
    _PlatformLinkButton->OnLinkResult.AddListener(this, &QuonPlatformSignUpWindowController::OnPlatformLinkResult);
}

void QuonPlatformSignUpWindowController::OnWindowClosing() {
    PlatformSignUpWindowController::OnWindowClosing();
    _PlatformLinkButton->OnLinkResult.RemoveListener(this, &QuonPlatformSignUpWindowController::OnPlatformLinkResult);
}

void QuonPlatformSignUpWindowController::OnPlatformLinkResult(const GameServicesResponse<>& response) {
    if (response.Sucessfull) return CloseWindow();
    ShowError(response.FailureReason);
}

void QuonPlatformSignUpWindowController::ShowError(const std::string& error) {
    if (_ErrorLog) _ErrorLog->SetText(error);
}

void PlatformLinkPromptWindowController::OnWake() {
    // Listens for the object's whole life, not per opening as the sign-up window does.
    _PlatformLinkButton->OnLinkResult.AddListener(this, &PlatformLinkPromptWindowController::OnLinkResult);
    WindowController::OnWake();
}

void PlatformLinkPromptWindowController::OnDestroy() {
    // The button may be destroyed before this window, so the weak reference is tested first.
    if (_PlatformLinkButton)
        _PlatformLinkButton->OnLinkResult.RemoveListener(this, &PlatformLinkPromptWindowController::OnLinkResult);
    WindowController::OnDestroy();
}

void PlatformLinkPromptWindowController::OnLinkResult(const GameServicesResponse<>& response) {
    // A failure leaves the prompt open, so the player can try the button again.
    if (response.Sucessfull) CloseWindow();
}

// Deletion.

void ADeletionButton::OnWake() {
    _DeleteButton->ClickedSignal.AddListener(this, &ADeletionButton::OnDeleteClicked);
    AViewBehaviour::OnWake();
}

void ADeletionButton::OnDeleteClicked() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return;
    // One window definition serves for the question, the success and the error; the setup passed
    // along makes the difference.
    windows->OpenWindowOnRoot(_DeleteConfirmationWindow, _ConfirmationWindowSetup,
                              {this, &ADeletionButton::OnAnswered});
}

void ADeletionButton::OnAnswered(const WindowReturnData& answer) {
    // A window closed without a bool answer compares unequal to true, just as a no does, so
    // neither deletes.
    if (answer.TryCastResult<bool>() == true) Delete();
}

void ADeletionButton::OnDeletedActionCompleted(bool successful) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return;
    if (successful) {
        // OnSuccessRead is static, so the quit does not depend on this button still being there
        // when the player closes the window.
        windows->OpenWindowOnRoot(_DeleteConfirmationWindow, _SuccessfullyDeletedConfirmationWindowSetup,
                                  &ADeletionButton::OnSuccessRead);
    } else {
        windows->OpenWindowOnRoot(_DeleteConfirmationWindow, _ErrorConfirmationWindowSetup);
    }
}

void ADeletionButton::OnSuccessRead(const WindowReturnData&) {
    Application::RequestQuit();
}

void AccountDeletionButton::Delete() {
    DeleteAccount();
}

Task<> AccountDeletionButton::DeleteAccount() {
    // Delete drops the task, so this reference keeps the button alive until the backend has
    // answered and the result can be told.
    const Ref<AccountDeletionButton> self = this;
    const auto authentication = AGame::TryGetServiceAndCast<AuthenticationManager, QuonAuthenticationManager>();
    if (!authentication) co_return;
    ShowLoadingOverlay(true);
    // Nothing of the cleared saves may go up to a cloud that is about to go.
    if (const Weak<SimpleSyncCloudSaveManager> cloud = CloudSave()) cloud->StopTracking();
    const bool deleted = co_await authentication->DeleteAccountWithData();
    ShowLoadingOverlay(false);
    OnDeletedActionCompleted(deleted);
}

void LocalSaveDeletionButton::Delete() {
    // The cleared saves must neither reach the cloud nor count as newer than its copies at the next start.
    const Weak<SimpleSyncCloudSaveManager> cloud = CloudSave();
    if (cloud) cloud->StopTracking();
    SavingManager::Instance().ClearDataStorages();
    // After the clearing, so that what it may have recorded as changed is wiped with the rest of
    // the sync metadata.
    if (cloud) cloud->InvalidateData();
    // On a phone whose account was deleted elsewhere this is starting again: the next start is a new player's.
    if (const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed(); sdk && sdk->IsAccountDeleted())
        sdk->SignOut(true);
    // Unlike the account deletion this waits for no backend, so the outcome is told at once and as
    // a success.
    OnDeletedActionCompleted(true);
}

// The player's id and name.

void APlayerTextView::OnShow() {
    if (_CopyButton) _CopyButton->ClickedSignal.AddListener(this, &APlayerTextView::OnCopyButtonClicked);
    UpdateText();
}

void APlayerTextView::UpdateText() {
    if (Text* text = ShownText()) text->SetText(Value());
}

void APlayerTextView::OnHide() {
    if (_CopyButton) _CopyButton->ClickedSignal.RemoveListener(this, &APlayerTextView::OnCopyButtonClicked);
}

void APlayerTextView::OnCopyButtonClicked() {
    // Read afresh, so a value that changed since OnShow is copied as it is now, even where the
    // text still shows the old one. It comes before the hint, which is skipped when there is no
    // MessagesManager.
    Clipboard::SetText(Value());
    if (const Weak<MessagesManager> messages = AGame::TryGetService<MessagesManager>())
        messages->SpawnHintPopupMessage(_CopiedText.ToString(), Color::WHITE, &Owner());
}

std::string UserIdView::Value() const {
    return _PlayerIdVariable->GetValue();
}

std::string UserNameView::Value() const {
    return _PlayerNameVariable->GetValue();
}

}  // namespace Entities
