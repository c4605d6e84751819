#pragma once

#include "Korrin/Timer/ITimerManager.h"

namespace Korrin {

/// `Undefined`: there is no id, or it is not being followed. `NotRunning`: the id has no timer.
enum class TimerState { Undefined, NotRunning, Running, Paused, Expired };

/// Follows one timer id between Enable and Disable, and keeps a state in step with it.
class ITimerListener : public virtual Object {
public:
    const std::string& TimerID() const { return _TimerID; }
    virtual void SetTimerID(std::string id) = 0;
    bool IsValidID() const { return !_TimerID.empty(); }

    TimerState State() const { return _state; }
    bool IsRunning() const { return _state == TimerState::Running; }
    bool IsPaused() const { return _state == TimerState::Paused; }
    bool IsExpired() const { return _state == TimerState::Expired; }
    bool IsActive() const { return IsRunning() || IsPaused(); }
    /// Null when there is none.
    const Ref<ITimerInfo>& CurrentTimerInfo() const { return _timer; }
    TimerParameter TimerParam() const { return _timer ? _timer->Param() : std::nullopt; }

    // Without a timer each is the largest value of its type, unless a subclass says otherwise.
    virtual TimeSpan GetRemainingTimeSpan() const { return _timer ? _timer->Remaining() : TimeSpan::MAX; }
    virtual int64_t GetRemainingTicks() const { return ITimerListener::GetRemainingTimeSpan().Ticks(); }
    /// In seconds.
    virtual double GetRemainingTime() const;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    /// Stops following, and drops the signal's listeners.
    virtual void Dispose();
    /// Looks the timer up afresh.
    virtual void RestartController() = 0;

    /// At each change of state, and when the timer is paused, resumed or changed.
    Signal<TimerState> SignalOnTimerStateChange;

protected:
    /// With `force` the state is announced even if it is the same.
    void ReadState(bool force);
    /// Asks the manager for the id's timer.
    void FetchTimer();
    void StopFollowing(bool force);
    void ForgetTimer() { _timer = nullptr; }
    virtual void DispatchStateChanged(TimerState oldState, TimerState newState);

    std::string _TimerID;
    Weak<ITimerManager> _timerManager;

private:
    void SetState(TimerState state, bool force);
    void OnRefresh(TimerRefreshEvent event, ITimerInfo* timer);

    TimerState _state = TimerState::Undefined;
    Ref<ITimerInfo> _timer;
};

/// A follower that controls its timer. TimerHandler is the one the game uses, and does not need the contract.
class ITimerHandler : public virtual ITimerListener {};

/// A follower that only looks on.
class TimerListener : public ITimerListener {
    REFLECTED(TimerListener);

public:
    void SetTimerID(std::string id) override;
    void Enable() override { RestartController(); }
    void Disable() override { StopFollowing(true); }
    void Dispose() override;
    /// Does nothing while it has an id but there is no manager.
    void RestartController() override;

    /// Looked up on first use; null while there is none.
    Weak<ITimerManager> TimerManager();
};

}  // namespace Korrin
