#pragma once

#include "Korrin/ClientUpdates/ClientUpdateManager.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Korrin {

class AMultiStateBehaviour;

/// A button that follows an update from the store: off while there is none, showing the download as it goes, and
/// pressable once the update waits to be installed.
class AUpdateButtonController : public Component {
    REFLECTED(AUpdateButtonController);

protected:
    void OnWake() override;
    void OnDestroy() override;
    virtual void UpdateDownloadProgress(float progress) = 0;

private:
    void OnService(const Weak<ClientUpdateManager>& service);
    void OnUpdateStarted();
    void OnUpdateDownloaded();
    void OnClicked();
    Task<> FollowDownload();

    Weak<AMultiStateBehaviour> _DownloadInProgressToggle;  ///< States named None, Downloading, AwaitingInstall.
    Weak<Button> _Button;

    Weak<ClientUpdateManager> _service;
};

/// Shows the download as a filling ring.
class RadialUpdateButtonController final : public AUpdateButtonController {
    REFLECTED(RadialUpdateButtonController);

protected:
    void UpdateDownloadProgress(float progress) override;

private:
    Weak<Image> _FillImage;
};

}  // namespace Korrin
