/*
 * Keeps the text and look of countdowns in step with their timers. A state change reaches
 * ShowTimerState, which applies a preset, writes the time and starts or stops the refresh loop;
 * the loop writes again through DoTimeUpdate, ShowTime and FormatTimeSpan. SimpleTimerView takes
 * its state from a TimerHandler of its own, TimerView from a controller it holds weakly, and both
 * listen while shown and stop when hidden. TimeSpanDisplay has neither timer nor loop and writes
 * what its caller passes.
 */
#include "Korrin/Timer/TimerViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Countdown.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/TimerControllers.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Korrin {

REFLECT(ATimerView, AViewBehaviour) {
    FIELD(_TimeText).Alias("timeText");
    FIELD(_OptionalDivider).Alias("optionalDivider");
    FIELD(_UpdateFrequency).Alias("updateFrequency");
    FIELD(_IdleStatePreset);
    FIELD(_RunningStatePreset);
    FIELD(_PausedStatePreset);
    FIELD(_ExpiredStatePreset);
}

REFLECT(SimpleTimerView, ATimerView) {
    FIELD(_Timer).Alias("timerListener");
    FIELD(_DisplayFormatter);
    FIELD(_LegacyDisplayFormat).Alias("_DisplayFormat").Alias("displayFormat");
}

REFLECT(TimerView, ATimerView) {
    // Content that gave the name with its underscore reads too.
    FIELD(_baseTimerController)
        .Alias("BaseTimerController")
        .Alias("_BaseTimerController")
        .Alias("_baseTimerController");
    FIELD(_DisplayFormat);
    FIELD(TimeUpdateEvent);
}

REFLECT(TimeSpanDisplay, Component) {
    FIELD(_TimeText);
    FIELD(_DisplayFormatter);
    FIELD(_LegacyDisplayFormat);
    FIELD(_OptionalDivider);
}

namespace {

// A formatter takes precedence: with one set, `format` and `divider` have no effect on the text.
std::string Write(TimeSpan span, const ATimeFormatter* formatter, TimeDisplayFormat format, std::string_view divider) {
    return formatter ? formatter->Format(span) : DateTimeHelper::ToFormattedString(span, format, divider);
}

}  // namespace

void ATimerView::ShowTimerState(TimerState state) {
    if (state == TimerState::Running) {
        OnTimerRunning();
        DoTimeUpdate();
        // Announced again while it runs, the refresh keeps its pace.
        if (!_isRefreshing) RefreshRoutine(_refreshing.Restart(DestroyToken()));
        _isRefreshing = true;
        return;
    }
    // No other state counts down, so the loop must not go on writing over what is shown below.
    StopRefreshing();
    if (state == TimerState::Paused) {
        OnTimerPaused();
        return DoTimeUpdate();
    }
    ShowTime(TimeSpan::ZERO);
    // `Undefined` matches neither test: the text reads zero and the look stays as it was.
    if (state == TimerState::NotRunning) OnTimerIdle();
    if (state == TimerState::Expired) OnTimerExpired();
}

void ATimerView::ShowTime(TimeSpan span) {
    // A timer is overdue for a few frames before it expires.
    if (_TimeText) _TimeText->SetText(FormatTimeSpan(std::max(span, TimeSpan::ZERO)));
}

// Counted from each due moment rather than from the frame that noticed it: a countdown shown every second that drifted
// a frame each time would skip a second now and then.
Task<> ATimerView::RefreshRoutine(CancellationToken token) {
    Countdown refresh(UpdateFrequency(), Countdown::Clock::Unscaled);
    while (true) {
        // The wait comes first because ShowTimerState has just written the text itself.
        co_await refresh.UntilDone(token);
        DoTimeUpdate();
        // The frequency is read anew each round, so a changed value takes effect with the next
        // wait.
        refresh.Restart(UpdateFrequency());
    }
}

void SimpleTimerView::SetTimerID(std::string id) {
    _Timer->SetTimerID(std::move(id));
    // A hidden view only keeps the id; OnShow enables the timer later.
    if (IsVisible() && _Timer->IsValidID() && !_Timer->Enabled()) _Timer->Enable();
}

void SimpleTimerView::OnShow() {
    ATimerView::OnShow();
    _Timer->SignalOnTimerStateChange.AddListener(this, &SimpleTimerView::UpdateState);
    if (!_Timer->IsValidID()) return UpdateState();
    _Timer->Enable();
    // Once more, for the targets of presets that wake later in this frame.
    AGame::AddEOFCallback({this, &SimpleTimerView::UpdateState});
}

void SimpleTimerView::OnHide() {
    ATimerView::OnHide();
    // Detached before Disable, so that a state change announced while disabling cannot start the
    // refresh again.
    _Timer->SignalOnTimerStateChange.RemoveListener(this, &SimpleTimerView::UpdateState);
    // Without this, a view hidden in the frame that showed it would still be updated at the
    // frame's end, and a running timer would restart the loop.
    AGame::RemoveEOFCallback({this, &SimpleTimerView::UpdateState});
    StopRefreshing();
    _Timer->Disable();
}

void SimpleTimerView::OnDestroy() {
    ATimerView::OnDestroy();
    StopRefreshing();
    _Timer->Dispose();
}

std::string SimpleTimerView::FormatTimeSpan(TimeSpan span) const {
    return Write(span, _DisplayFormatter.Get(), _LegacyDisplayFormat, OptionalDivider());
}

void SimpleTimerView::UpdateState() {
    if (!_Timer->IsValidID()) {
        StopRefreshing();
        return OnTimerIdle();
    }
    // ShowTimerState applies no preset for `Undefined`, so a valid id in that state is shown as
    // idle instead.
    ShowTimerState(_Timer->State() == TimerState::Undefined ? TimerState::NotRunning : _Timer->State());
}

void TimerView::SetBaseTimerController(Weak<BaseTimerController> controller) {
    // Must come before the field changes, or the old controller would keep calling this view.
    Unfollow();
    _baseTimerController = controller;
    if (IsVisible()) Follow();
}

void TimerView::OnShow() {
    ATimerView::OnShow();
    if (_baseTimerController) Follow();
}

void TimerView::OnHide() {
    ATimerView::OnHide();
    Unfollow();
    // With a controller, the text goes to zero and the preset stays; without one, the text is left
    // alone too.
    _baseTimerController ? ShowTimerState(TimerState::Undefined) : StopRefreshing();
}

void TimerView::DoTimeUpdate() {
    if (_baseTimerController) TimeUpdateEvent.Invoke();
    // Content called by the event may let the controller go, so it is tested a second time.
    if (_baseTimerController) ShowTime(_baseTimerController->GetRemainingTimeSpan());
}

std::string TimerView::FormatTimeSpan(TimeSpan span) const {
    return Write(span, nullptr, DisplayFormat(), OptionalDivider());
}

void TimerView::Follow() {
    if (!_baseTimerController) return ShowTimerState(TimerState::Undefined);
    _baseTimerController->SignalOnTimerStateChange.AddListener(this, &TimerView::UpdateState);
    // The signal tells only of changes, so the present state is shown at once.
    UpdateState();
}

void TimerView::Unfollow() {
    if (_baseTimerController) {
        _baseTimerController->SignalOnTimerStateChange.RemoveListener(this, &TimerView::UpdateState);
    }
}

void TimerView::UpdateState() {
    ShowTimerState(_baseTimerController->State());
}

std::string TimeSpanDisplay::FormatTimeSpan(TimeSpan span) const {
    return Write(span, _DisplayFormatter.Get(), _LegacyDisplayFormat, _OptionalDivider);
}

void TimeSpanDisplay::OverrideText(std::string text) {
    if (_TimeText) _TimeText->SetText(std::move(text));
}

}  // namespace Korrin
