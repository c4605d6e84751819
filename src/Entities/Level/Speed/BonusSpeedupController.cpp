/*
 * Connects the bonus countdown to its views. A watched video starts the bonus in the manager
 * directly, and the manager's signal comes back to Refresh, which sets the toggle and the time.
 * Between signals a routine polls the manager each frame, since draining the countdown sends no
 * signal until it runs out.
 */
#include "Entities/Level/Speed/BonusSpeedupController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/Speed/BonusSpeedupManager.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(BonusSpeedupController, Component) {
    FIELD(_VideoButton);
    FIELD(_TimeSpanDisplay);
    FIELD(_IsBonusSpeedupActiveToggle);
    FIELD(_IsAvailableToggle);
}

void BonusSpeedupController::OnWake() {
    _bonus = AGame::Service<BonusSpeedupManager>();
    _bonus->SignalBonusSpeedupStateChanged.AddListener(this, &BonusSpeedupController::Refresh);
    if (_VideoButton) _VideoButton->SignalVideoWatched.AddListener(_bonus, &BonusSpeedupManager::StartBonusSpeedup);
    if (_IsAvailableToggle) _IsAvailableToggle->SetState(_bonus->IsAvailable());
    Refresh();
    TickRoutine(DestroyToken());
}

void BonusSpeedupController::OnDestroy() {
    if (_bonus) _bonus->SignalBonusSpeedupStateChanged.RemoveListener(this, &BonusSpeedupController::Refresh);
}

Task<> BonusSpeedupController::TickRoutine(CancellationToken token) {
    while (true) {
        // Whole seconds are compared, so the text is written once a second instead of every frame:
        // 59.9 and 59.1 both show 59.
        if (_bonus && _bonus->IsBonusSpeedupActive() &&
            Math::TruncateToInt(_bonus->RemainingSeconds()) != _shownSeconds)
            ShowRemainingSeconds();
        co_await NextFrame(token);
    }
}

void BonusSpeedupController::Refresh() {
    if (_IsBonusSpeedupActiveToggle) _IsBonusSpeedupActiveToggle->SetState(_bonus->IsBonusSpeedupActive());
    // The routine passes over a bonus that is no longer active, so the closing 0 is written from
    // here.
    ShowRemainingSeconds();
}

void BonusSpeedupController::ShowRemainingSeconds() {
    _shownSeconds = Math::TruncateToInt(_bonus->RemainingSeconds());
    if (_TimeSpanDisplay) _TimeSpanDisplay->UpdateTime(TimeSpan::FromSeconds(_shownSeconds));
}

}  // namespace Entities
