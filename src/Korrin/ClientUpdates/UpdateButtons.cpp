/*
 * Drives a button through the states of an update: None, Downloading, then AwaitingInstall. OnWake
 * puts it in the idle look and waits for the service; OnService then joins at whatever state the
 * update has reached. From there the service's signals move it on, while FollowDownload reads the
 * progress once a frame and hands it to the subclass to draw.
 */
#include "Korrin/ClientUpdates/UpdateButtons.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {

REFLECT(AUpdateButtonController, Component) {
    FIELD(_DownloadInProgressToggle).Required();
    FIELD(_Button).Required();
}

REFLECT(RadialUpdateButtonController, AUpdateButtonController) {
    FIELD(_FillImage).Required();
}

void AUpdateButtonController::OnWake() {
    _Button->SetInteractable(false);
    _Button->ClickedSignal.AddListener(this, &AUpdateButtonController::OnClicked);
    _DownloadInProgressToggle->ApplyState(UpdateState::None);
    // The service may arrive later than this button, which stays off and in the None state until
    // then.
    AGame::WhenService<ClientUpdateManager>()->Then(this, &AUpdateButtonController::OnService);
}

void AUpdateButtonController::OnService(const Weak<ClientUpdateManager>& service) {
    _service = service;
    if (!_service) return;
    switch (_service->GetUpdateState()) {
        case UpdateState::None:
            _service->UpdateStartedSignal.AddListener(this, &AUpdateButtonController::OnUpdateStarted);
            return;
        // The start signal may have been sent before this button existed, so a running or finished
        // download is entered by calling its handler directly.
        case UpdateState::Downloading: return OnUpdateStarted();
        case UpdateState::AwaitingInstall: return OnUpdateDownloaded();
    }
    throw std::out_of_range("The update is in an unknown state");
}

void AUpdateButtonController::OnUpdateStarted() {
    _DownloadInProgressToggle->ApplyState(UpdateState::Downloading);
    // Added only once a download is under way; a button that joins at AwaitingInstall never needs
    // this signal.
    if (_service) _service->UpdateDownloadedSignal.AddListener(this, &AUpdateButtonController::OnUpdateDownloaded);
    FollowDownload();
}

Task<> AUpdateButtonController::FollowDownload() {
    // The state ends the loop, not the progress, so the last value drawn may be short of 1;
    // OnUpdateDownloaded fills the rest.
    while (_service && _service->GetUpdateState() == UpdateState::Downloading) {
        UpdateDownloadProgress(_service->UpdateProgress());
        co_await NextFrame(DestroyToken());
    }
}

void AUpdateButtonController::OnUpdateDownloaded() {
    // The signal alone does not enable the button: the state is read again, and anything but
    // AwaitingInstall returns the toggle to None.
    if (!_service || _service->GetUpdateState() != UpdateState::AwaitingInstall) {
        _DownloadInProgressToggle->ApplyState(UpdateState::None);
        return;
    }
    _Button->SetInteractable(true);
    _DownloadInProgressToggle->ApplyState(UpdateState::AwaitingInstall);
    UpdateDownloadProgress(1);
}

void AUpdateButtonController::OnClicked() {
    if (!_service) _service = AGame::TryGetService<ClientUpdateManager>();
}

void AUpdateButtonController::OnDestroy() {
    if (_service) {
        // Which listeners were added depends on the state OnService found, so both are removed.
        _service->UpdateStartedSignal.RemoveListener(this, &AUpdateButtonController::OnUpdateStarted);
        _service->UpdateDownloadedSignal.RemoveListener(this, &AUpdateButtonController::OnUpdateDownloaded);
    }
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &AUpdateButtonController::OnClicked);
}

void RadialUpdateButtonController::UpdateDownloadProgress(float progress) {
    // Progress outside the range is cut to its ends: 1.2 draws a full ring and -0.1 an empty one.
    _FillImage->SetFillAmount(std::clamp(progress, 0.0F, 1.0F));
}

}  // namespace Korrin
