/*
 * Runs a countdown over an offer and closes the window with a yes or a no. Preparing resets the
 * timer, opening sets it running, and each frame drains it and redraws the fill and the number.
 * The video button's signals pause and resume it through the same flag. Only a decline or a
 * watched video reaches Answer, which closes the window with the result.
 */
#include "Entities/Level/Windows/ReviveWindowController.h"

#include "Engine/Format/Format.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/Level/Units/ScreenFlashController.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(ReviveWindowController, WindowController) {
    FIELD(_DeclineButton).Required();
    FIELD(_ReviveVideoButton).Required();
    FIELD(_ScreenFlash).Required();
    FIELD(_CountdownNumber).Required();
    FIELD(_CountdownFill).Required();
    FIELD(_CountdownTickTween).Required();
    FIELD(_CountdownExpiredToggle).Required();
    FIELD(_CountdownSeconds);
}

void ReviveWindowController::OnWake() {
    WindowController::OnWake();
    _DeclineButton->ClickedSignal.AddListener(this, &ReviveWindowController::OnDeclineClicked);
    _ReviveVideoButton->SignalVideoStarted.AddListener(this, &ReviveWindowController::OnVideoStarted);
    _ReviveVideoButton->SignalVideoCanceled.AddListener(this, &ReviveWindowController::OnVideoCanceled);
    _ReviveVideoButton->SignalVideoWatched.AddListener(this, &ReviveWindowController::OnVideoWatched);
}

void ReviveWindowController::OnDestroy() {
    // The buttons are held weakly and may be gone before this object is, hence the checks.
    if (_DeclineButton) _DeclineButton->ClickedSignal.RemoveListener(this, &ReviveWindowController::OnDeclineClicked);
    if (_ReviveVideoButton) {
        _ReviveVideoButton->SignalVideoStarted.RemoveListener(this, &ReviveWindowController::OnVideoStarted);
        _ReviveVideoButton->SignalVideoCanceled.RemoveListener(this, &ReviveWindowController::OnVideoCanceled);
        _ReviveVideoButton->SignalVideoWatched.RemoveListener(this, &ReviveWindowController::OnVideoWatched);
    }
    WindowController::OnDestroy();
}

void ReviveWindowController::PrepareToOpenWindow() {
    // The extra second keeps the first number up: with 10 seconds the timer starts at 11, so its
    // floor is 10 for about a second, and 0 for the last second before expiry.
    _countdownTimer = static_cast<float>(_CountdownSeconds + 1);
    _isCountdownRunning = false;
    _CountdownFill->SetFillAmount(1);
    _CountdownNumber->SetText("");
    _CountdownExpiredToggle->SetState(false, true);
}

void ReviveWindowController::OnWindowOpened() {
    WindowController::OnWindowOpened();
    ShowNumber(_CountdownSeconds);
    _isCountdownRunning = true;
}

void ReviveWindowController::OnFrameUpdate() {
    // Once the timer has reached 0 it stays there, so a canceled video that sets the flag again
    // does not restart the countdown.
    if (!_isCountdownRunning || _countdownTimer <= 0) return;
    const int before = Math::FloorToInt(_countdownTimer);
    // Unscaled time keeps the countdown going while the game's time scale is 0.
    _countdownTimer = std::max(0.0f, _countdownTimer - Time::UnscaledDeltaTime());
    _CountdownFill->SetFillAmount(_countdownTimer / static_cast<float>(_CountdownSeconds));
    // Redraws only when the whole second changes, as from 8.01 to 7.99, so the flash and the tick
    // play once for a number and not on each frame.
    if (const int now = Math::FloorToInt(_countdownTimer); now != before) ShowNumber(now);
    // The offer is over, but the window stays until the player answers: the expired look shows the way on.
    if (_countdownTimer <= 0) _CountdownExpiredToggle->SetState(true);
}

void ReviveWindowController::ShowNumber(int seconds) {
    _CountdownNumber->SetText(Format("{0}", seconds));
    _ScreenFlash->PlayDamageFlashAnimation();
    // Rewound first, so that a tick still playing starts over.
    _CountdownTickTween->Rewind();
    _CountdownTickTween->Play();
}

void ReviveWindowController::Answer(bool revive) {
    _isCountdownRunning = false;
    CloseWindow(New<ReviveWindowResult>(revive));
}

}  // namespace Entities
