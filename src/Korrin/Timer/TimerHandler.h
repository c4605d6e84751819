#pragma once

#include "Korrin/Timer/ITimerListener.h"

namespace Korrin {

/// Follows and controls one timer. Listen to its signal, then enable it, which announces the state at once. Content
/// writes just the id. While it is disabled its controls do nothing and no time remains.
///
///     _timer = New<TimerHandler>("DailyShop");
///     _timer->SignalOnTimerStateChange.AddListener(this, &Shop::OnTimerState);
///     _timer->Enable();
class TimerHandler final : public ITimerListener {
    REFLECTED(TimerHandler);

public:
    explicit TimerHandler(std::string timerID = {}) { _TimerID = std::move(timerID); }

    void SetTimerID(std::string id) override;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }
    /// Logs and stays disabled without an id or a manager.
    void Enable() override;
    void Enable(std::string id);
    void Disable() override;
    void Dispose() override;
    void RestartController() override;

    // A time is a TimeSpan or a number of seconds.
    void StartTimer(auto duration, TimerParameter param = {}) {
        if (CanControl()) _timerManager->CreateTimer(_TimerID, duration, std::move(param));
    }
    /// Starts the timer to end after `left`, unless it runs already and ends within a minute of that. For a timer that
    /// ends at a moment of this phone's calendar, which another phone's clock may have set.
    void KeepEndingIn(TimeSpan left);
    bool AddTime(auto time) { return CanControl() && _timerManager->IncreaseActiveTimer(_TimerID, time); }
    bool RemoveTime(auto time) { return AddTime(-time); }
    bool PauseTimer() { return CanControl() && _timerManager->PauseRunningTimer(_TimerID); }
    bool UnpauseTimer() { return CanControl() && _timerManager->UnpauseTimer(_TimerID); }
    /// True when it paused the timer.
    bool TogglePauseTimer();
    bool ExpireTimer(bool unpause = true, bool expireImmediately = true);
    bool RemoveTimer() { return CanControl() && _timerManager->RemoveTimer(_TimerID); }

    /// Zero without a timer.
    TimeSpan GetRemainingTimeSpan() const override;
    int64_t GetRemainingTicks() const override { return CanControl() ? ITimerListener::GetRemainingTicks() : 0; }
    double GetRemainingTime() const override { return CanControl() ? ITimerListener::GetRemainingTime() : 0; }

private:
    bool CanControl() const { return _enabled && IsValidID() && _timerManager; }

    bool _enabled = false;
};

}  // namespace Korrin
