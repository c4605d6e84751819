/*
 * Lets components follow and steer a timer by its id, and lets an authored preset supply the id,
 * duration and parameter. Controls pass through CanControl to the timer service and do nothing
 * without an id or a manager. State changes come back through DispatchStateChanged, which reaches
 * the subclass hook first and the signal second.
 */
#include "Korrin/Timer/TimerControllers.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AStateValuePreset.h"

namespace Korrin {

/// Points a controller at another timer.
class TimerControllerIDPreset final : public AStateValuePreset<BaseTimerController, std::string> {
    REFLECTED(TimerControllerIDPreset);

    void ApplyTo(BaseTimerController& target) const override { target.SetTimerID(_presetState); }
};

REFLECT(TimerControllerIDPreset, AStateValuePreset) {}

REFLECT(BaseTimerController, Component) {
    FIELD(_TimerID).Alias("_timerID").Alias("timerID");
}

REFLECT(TimerPreset, Asset) {
    type.With(AssetMenu("Korrin/Timer/Timer Preset", "TimerPreset"));
    FIELD(TimerID);
    FIELD(Duration);
    FIELD(Param);
}

REFLECT(PresetTimerController, BaseTimerController) {
    FIELD(_timerPreset).Alias("_TimerPreset");
}

void BaseTimerController::StartTimer(float seconds, TimerParameter param) {
    if (CanControl()) _timerManager->CreateTimer(_TimerID, seconds, std::move(param));
}

bool BaseTimerController::TogglePause() {
    // False has two meanings: the timer was paused and has been asked to resume, or it could not
    // be paused.
    if (!IsPaused()) return PauseIfRunning();
    Unpause();
    return false;
}

bool BaseTimerController::ExpireTimer(bool unpause, bool expireImmediately) {
    return CanControl() && _timerManager->ExpireActiveTimer(_TimerID, unpause, expireImmediately);
}

void BaseTimerController::OnWake() {
    if (IsValidID()) RestartController();
}

void BaseTimerController::OnFirstFrame() {
    // Without an id there is no timer to read, so listeners are told Undefined here.
    if (!IsValidID()) SignalOnTimerStateChange.Dispatch(TimerState::Undefined);
    _initialized = true;
}

void BaseTimerController::OnEnable() {
    // Once it has run, it looks its timer up afresh before it reads it again; each reading announces.
    if (_initialized) RestartController();
    if (CurrentTimerInfo()) {
        ReadState(true);
    } else {
        RestartController();
    }
}

void BaseTimerController::DispatchStateChanged(TimerState oldState, TimerState newState) {
    if (_initialized) return Announce(oldState, newState);
    // The states are captured by value, so the delayed call reports this change even if another
    // follows before the frame ends.
    AGame::AddEOFCallback({this, [=, this] { Announce(oldState, newState); }});
}

void BaseTimerController::Announce(TimerState oldState, TimerState newState) {
    OnStateChange(oldState, newState);
    SignalOnTimerStateChange.Dispatch(newState);
}

bool TimerPreset::StartTimerFromPreset(std::optional<float> duration, const TimerParameter& param) const {
    const auto manager = AGame::TryGetService<ITimerManager>();
    return manager && !TimerID.empty() &&
           manager->CreateTimer(TimerID, duration.value_or(Duration), param ? param : Param);
}

void PresetTimerController::SetPreset(Ref<TimerPreset> preset) {
    _timerPreset = std::move(preset);
    // A null preset clears the id, so the controller does not go on steering the former preset's
    // timer.
    SetTimerID(_timerPreset ? _timerPreset->TimerID : "");
}

void PresetTimerController::OnWake() {
    // An id set on the component wins over the preset's. The field is written directly because the
    // base OnWake restarts the controller right after.
    if (_timerPreset && !IsValidID()) _TimerID = _timerPreset->TimerID;
    BaseTimerController::OnWake();
}

}  // namespace Korrin
