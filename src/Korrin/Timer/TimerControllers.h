#pragma once

#include "Korrin/Timer/ITimerListener.h"

namespace Korrin {

/// A component that follows and controls one timer while it is enabled. New code keeps a TimerHandler instead.
/// Until its first frame it announces at the end of the frame, so that listeners which wake later still hear.
class BaseTimerController : public Component, public TimerListener {
    REFLECTED(BaseTimerController);

public:
    void StartTimer(float seconds, TimerParameter param = {});
    /// Timers keep their seconds as a float.
    void StartTimer(double seconds, TimerParameter param = {}) {
        StartTimer(static_cast<float>(seconds), std::move(param));
    }
    void StartTimer(std::integral auto seconds, TimerParameter param = {}) {
        StartTimer(static_cast<float>(seconds), std::move(param));
    }
    bool PauseIfRunning() { return CanControl() && _timerManager->PauseRunningTimer(_TimerID); }
    bool Unpause() { return CanControl() && _timerManager->UnpauseTimer(_TimerID); }
    /// True when it paused the timer.
    bool TogglePause();
    bool AddTime(float seconds) { return CanControl() && _timerManager->IncreaseActiveTimer(_TimerID, seconds); }
    bool RemoveTime(float seconds) { return AddTime(-seconds); }
    bool ExpireTimer(bool unpause = true, bool expireImmediately = true);
    bool RemoveTimer() { return RemoveExpiredTimer() || RemoveActiveTimer(); }
    bool RemoveActiveTimer() { return CanControl() && _timerManager->RemoveActiveTimer(_TimerID); }
    bool RemoveExpiredTimer() { return CanControl() && _timerManager->RemoveExpiredTimer(_TimerID); }

protected:
    virtual void OnStateChange(TimerState oldState, TimerState newState) {}

    void OnWake() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override { Disable(); }

private:
    bool CanControl() { return IsValidID() && TimerManager(); }
    void DispatchStateChanged(TimerState oldState, TimerState newState) override;
    void Announce(TimerState oldState, TimerState newState);

    bool _initialized = false;
};

/// An authored timer.
class TimerPreset final : public Asset {
    REFLECTED(TimerPreset);

public:
    /// With the preset's own values where none are given. False without an id or a manager.
    bool StartTimerFromPreset(std::optional<float> duration = {}, const TimerParameter& param = {}) const;
    bool StartTimerFromPreset(const TimerParameter& param) const { return StartTimerFromPreset(std::nullopt, param); }

    std::string TimerID;
    float Duration = 0;  ///< In seconds.
    TimerParameter Param;
};

/// A controller for the timer of a preset.
class PresetTimerController final : public BaseTimerController {
    REFLECTED(PresetTimerController);

public:
    const Ref<TimerPreset>& Preset() const { return _timerPreset; }
    void SetPreset(Ref<TimerPreset> preset);
    bool StartTimerFromPreset(std::optional<float> duration = {}, const TimerParameter& param = {}) const {
        return _timerPreset && _timerPreset->StartTimerFromPreset(duration, param);
    }
    bool StartTimerFromPreset(const TimerParameter& param) const { return StartTimerFromPreset(std::nullopt, param); }

private:
    void OnWake() override;

    Ref<TimerPreset> _timerPreset;
};

namespace TimerPresetExtensions {
inline void SetTimerIDFromPreset(BaseTimerController& controller, const TimerPreset& preset) {
    controller.SetTimerID(preset.TimerID);
}
/// Through the registered timer service, with the preset's own values where none are given.
inline bool StartTimerFromPreset(const TimerPreset& preset, std::optional<float> duration = {},
                                 const TimerParameter& param = {}) {
    return preset.StartTimerFromPreset(duration, param);
}
inline bool StartTimerFromPreset(const TimerPreset& preset, const TimerParameter& param) {
    return preset.StartTimerFromPreset(param);
}
}  // namespace TimerPresetExtensions

}  // namespace Korrin
