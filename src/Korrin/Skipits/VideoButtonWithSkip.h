#pragma once

#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Skipits/SkipitsBubble.h"

namespace Korrin {

class AMultiStateBehaviour;

/// A video button that a player who holds skip-its can pay with one instead. When both ways are open a bubble asks;
/// a skip pays exactly as a watched video does, after SignalVideoSkipped.
class VideoButtonWithSkip final : public VideoButton {
    REFLECTED(VideoButtonWithSkip);

public:
    Signal<> SignalVideoSkipped;

protected:
    void OnShow() override;
    void OnHide() override;
    void UpdateState(bool ready) override;
    void OnClick() override;

private:
    void OnSkipStateChanged() { VideoDisplay::UpdateState(); }
    void OnChoice(SkipitsBubbleController::Result result);
    void Skip();

    Weak<AMultiStateBehaviour> _SkipitState;  ///< Has a state for each VideoWithSkipType.

    bool _isAsking = false;
};

}  // namespace Korrin
