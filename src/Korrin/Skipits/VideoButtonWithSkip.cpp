/*
 * Routes a click on a video button to the video, to a skip-it, or to a bubble that asks. A skip
 * reaches OnVideoWatched just as a video would, so the reward is given in one place. The skip-it
 * service is looked up at each use and not stored, and without it the button acts as a plain video
 * button.
 */
#include "Korrin/Skipits/VideoButtonWithSkip.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {

REFLECT(VideoButtonWithSkip, VideoButton) {
    FIELD(_SkipitState);
}

void VideoButtonWithSkip::OnShow() {
    VideoButton::OnShow();
    if (const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>())
        skipits->OnSkipStateChangedChanged.AddListener(this, &VideoButtonWithSkip::OnSkipStateChanged);
}

void VideoButtonWithSkip::OnHide() {
    if (const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>())
        skipits->OnSkipStateChangedChanged.RemoveListener(this, &VideoButtonWithSkip::OnSkipStateChanged);
    VideoButton::OnHide();
}

void VideoButtonWithSkip::UpdateState(bool ready) {
    VideoButton::UpdateState(ready);
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    if (skipits && _SkipitState) _SkipitState->ApplyState(skipits->CurrentSkipAvailable());
}

void VideoButtonWithSkip::OnClick() {
    // Clicks are ignored while a bubble is open, so one question cannot lead to two payments.
    if (_isAsking) return;
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    // Whatever the switches say, a player without a ticket watches; and one who is not offered a skip watches too.
    if (!skipits || !skipits->HasEnoughCurrency()) return VideoButton::OnClick();
    switch (skipits->CurrentSkipAvailable()) {
        case VideoWithSkipType::VideoOrSkip:
            // Set before asking, since the promise can come back already answered and OnChoice
            // must be the last to write the flag.
            _isAsking = true;
            skipits->ShowInfoBubbleWithSkipOption(&Owner())->Then(this, &VideoButtonWithSkip::OnChoice);
            return;
        case VideoWithSkipType::Skip: return Skip();
        case VideoWithSkipType::Video:
        case VideoWithSkipType::Disabled: return VideoButton::OnClick();
    }
}

// The flag is cleared for Nothing as well, which otherwise leaves the button ready for another
// click.
void VideoButtonWithSkip::OnChoice(SkipitsBubbleController::Result result) {
    _isAsking = false;
    if (result == SkipitsBubbleController::Result::Skip) return Skip();
    if (result == SkipitsBubbleController::Result::Video) VideoButton::OnClick();
}

void VideoButtonWithSkip::Skip() {
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    // The ticket is spent before any signal goes out, so a refused spend gives neither a reward
    // nor a report of a skip.
    if (!skipits || !skipits->TryToSpendSkipit(1)) return;
    SignalVideoSkipped.Dispatch();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->RewardedVideoWatchSkippedSignal.Dispatch(LocationID());
    OnVideoWatched();
}

}  // namespace Korrin
