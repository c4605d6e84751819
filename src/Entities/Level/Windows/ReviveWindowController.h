#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class TweenAnimationController;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class ScreenFlashController;

/// The player's answer. A window that closes without one has been refused.
class ReviveWindowResult final : public Object {
public:
    explicit ReviveWindowResult(bool revive) : Revive(revive) {}

    const bool Revive;
};

/// Offers to rebuild the fallen base for a video. Its countdown presses for an answer, but gives none itself: once it
/// has run out, the window shows the offer as over and waits for the player to go on.
class ReviveWindowController final : public WindowController<> {
    REFLECTED(ReviveWindowController);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnDeclineClicked() { Answer(false); }
    void OnVideoStarted() { _isCountdownRunning = false; }
    void OnVideoCanceled() { _isCountdownRunning = true; }
    void OnVideoWatched() { Answer(true); }
    void PrepareToOpenWindow() override;
    void OnWindowOpened() override;
    void OnFrameUpdate() override;
    void ShowNumber(int seconds);
    void Answer(bool revive);

    Weak<Button> _DeclineButton;
    Weak<VideoButton> _ReviveVideoButton;
    Weak<ScreenFlashController> _ScreenFlash;
    Weak<Text> _CountdownNumber;
    Weak<Image> _CountdownFill;
    Weak<TweenAnimationController> _CountdownTickTween;
    Weak<AToggleableBehaviour> _CountdownExpiredToggle;
    int _CountdownSeconds = 10;

    float _countdownTimer = 0;
    bool _isCountdownRunning = false;
};

}  // namespace Entities
