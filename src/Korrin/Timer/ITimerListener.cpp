/*
 * Mirrors the state of one named timer for its listeners. A lookup or a refresh event of that id
 * leads to ReadState, which derives the state from the record, and on to SetState, which joins or
 * leaves the manager's signal and announces the result. Undefined doubles as the mark of not
 * following, so events are ignored in it.
 */
#include "Korrin/Timer/ITimerListener.h"

#include <limits>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(TimerListener, Object) {
    type.Shorthand("TimerID");
    FIELD(_TimerID).Alias("_timerID").Alias("timerID");
}

double ITimerListener::GetRemainingTime() const {
    return _timer ? _timer->Remaining().TotalSeconds() : std::numeric_limits<double>::max();
}

void ITimerListener::Dispose() {
    SignalOnTimerStateChange.RemoveAllListeners();
    // Runs after the listeners are dropped, so they do not hear of it, and before the manager is,
    // since SetState needs the manager to leave its signal.
    StopFollowing(false);
    _timerManager = nullptr;
}

void ITimerListener::ReadState(bool force) {
    if (!_timer) return SetState(IsValidID() ? TimerState::NotRunning : TimerState::Undefined, force);
    if (_timer->IsExpired()) return SetState(TimerState::Expired, force);
    SetState(_timer->IsPaused() ? TimerState::Paused : TimerState::Running, force);
}

void ITimerListener::FetchTimer() {
    _timer = nullptr;
    if (!_timerManager || !IsValidID()) return;
    // Asking may expire the timer, and whoever hears of that may remove it.
    const Ref<ITimerInfo> timer = _timerManager->GetTimerInfo(_TimerID);
    // A nested OnRefresh may have set _timer already, and that newer record wins. A listener may
    // also have called Dispose, which clears the manager.
    if (!_timer && _timerManager && _timerManager->IsTimerDefined(_TimerID)) _timer = timer;
}

void ITimerListener::StopFollowing(bool force) {
    _timer = nullptr;
    SetState(TimerState::Undefined, force);
}

void ITimerListener::DispatchStateChanged(TimerState, TimerState newState) {
    SignalOnTimerStateChange.Dispatch(newState);
}

void ITimerListener::SetState(TimerState state, bool force) {
    if (state == _state && !force) return;
    // Stored before the dispatch, so a listener that reads State() sees the new one.
    const TimerState oldState = std::exchange(_state, state);
    if (_timerManager && state == TimerState::Undefined) {
        _timerManager->OnRefreshSignal.RemoveListener(this, &ITimerListener::OnRefresh);
    } else if (_timerManager) {
        _timerManager->OnRefreshSignal.AddListener(this, &ITimerListener::OnRefresh);
    }
    DispatchStateChanged(oldState, state);
}

void ITimerListener::OnRefresh(TimerRefreshEvent event, ITimerInfo* timer) {
    // A dispatch under way still reaches a follower that an earlier listener has disabled.
    if (_state == TimerState::Undefined || !timer || timer->ID() != _TimerID) return;
    // An earlier listener may also have removed the timer, or made another in its place.
    const bool removed = event == TimerRefreshEvent::Disposed || !_timerManager->IsTimerDefined(_TimerID);
    if (removed) {
        FetchTimer();
    } else {
        _timer = timer;
    }
    // An update can leave the state alone, as when a running timer gets more time; forcing
    // announces it anyway.
    ReadState(event == TimerRefreshEvent::Updated);
}

void TimerListener::SetTimerID(std::string id) {
    ForgetTimer();
    _TimerID = std::move(id);
    if (AGame::HasInstance()) RestartController();
}

void TimerListener::Dispose() {
    // Comes first so that the signal's listeners still hear Undefined before the base class drops
    // them.
    Disable();
    ITimerListener::Dispose();
}

void TimerListener::RestartController() {
    const bool canAsk = TimerManager() || !IsValidID();
    FetchTimer();
    // With no timer the state is announced even if unchanged: going from one id without a timer to
    // another tells NotRunning again.
    if (canAsk) ReadState(!CurrentTimerInfo());
}

Weak<ITimerManager> TimerListener::TimerManager() {
    if (!_timerManager) _timerManager = AGame::TryGetService<ITimerManager>();
    return _timerManager;
}

}  // namespace Korrin
