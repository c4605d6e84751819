/*
 * Follows and controls one timer by id for owners that are not components. Enable fetches the
 * manager and turns the controls on, and RestartController then looks the timer up and reads its
 * state. The controls depend on CanControl, so they work only between Enable and Disable.
 */
#include "Korrin/Timer/TimerHandler.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(TimerHandler, Object) {
    type.Shorthand("TimerID");
    FIELD(_TimerID).Alias("_timerID").Alias("timerID");
}

void TimerHandler::SetTimerID(std::string id) {
    _TimerID = std::move(id);
    if (_enabled) RestartController();
}

void TimerHandler::Enable() {
    _timerManager = AGame::TryGetService<ITimerManager>();
    if (!_timerManager) return Debug::LogError("Timer manager is not ready yet!");
    if (!IsValidID()) return Debug::LogError("Invalid Timer ID");
    // Set before the restart, because that announces the state and a listener may answer by
    // starting or pausing the timer, which CanControl would otherwise refuse.
    _enabled = true;
    RestartController();
}

void TimerHandler::Enable(std::string id) {
    _TimerID = std::move(id);
    Enable();
}

void TimerHandler::Disable() {
    _enabled = false;
    StopFollowing(false);
}

void TimerHandler::Dispose() {
    _enabled = false;
    ITimerListener::Dispose();
}

void TimerHandler::RestartController() {
    FetchTimer();
    ReadState(true);
}

void TimerHandler::KeepEndingIn(TimeSpan left) {
    // With 5 h wanted, a timer that has 5 h 30 s left stays untouched; one that is a full minute
    // off, paused or expired is started again.
    if (IsRunning() && (GetRemainingTimeSpan() - left).Abs() < TimeSpan::FromMinutes(1)) return;
    StartTimer(left);
}

bool TimerHandler::TogglePauseTimer() {
    if (!IsPaused()) return PauseTimer();
    UnpauseTimer();
    return false;
}

bool TimerHandler::ExpireTimer(bool unpause, bool expireImmediately) {
    return CanControl() && _timerManager->ExpireActiveTimer(_TimerID, unpause, expireImmediately);
}

TimeSpan TimerHandler::GetRemainingTimeSpan() const {
    if (!CanControl() || !AGame::HasInstance()) return TimeSpan::ZERO;
    return _timerManager->GetRemainingTimeSpan(CurrentTimerInfo().Get()).value_or(TimeSpan::ZERO);
}

}  // namespace Korrin
