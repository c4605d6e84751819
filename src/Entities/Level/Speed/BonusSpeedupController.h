#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class AToggleableBehaviour;
class TimeSpanDisplay;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class BonusSpeedupManager;

/// Offers the extra game speed for a video, and counts it down while it lasts. Each of its views may be left out.
class BonusSpeedupController final : public Component {
    REFLECTED(BonusSpeedupController);

private:
    void OnWake() override;
    void OnDestroy() override;
    void Refresh();
    /// Each frame, until it is destroyed: the countdown moves on while the bonus runs.
    Task<> TickRoutine(CancellationToken token);
    void ShowRemainingSeconds();

    Weak<VideoButton> _VideoButton;
    Weak<TimeSpanDisplay> _TimeSpanDisplay;
    Weak<AToggleableBehaviour> _IsBonusSpeedupActiveToggle;
    Weak<AToggleableBehaviour> _IsAvailableToggle;

    Weak<BonusSpeedupManager> _bonus;
    int _shownSeconds = 0;
};

}  // namespace Entities
