/*
 * Decides whether a news is shown, whether it counts as opened and how long its current phase
 * lasts. The constructor only stores the setup; Start then prepares the components, subscribes to
 * their actions and sets up the timer. Each timer change restarts the timer for the next phase and
 * is passed on through OnTimerChanged. The phase is always worked out from the dates and the UTC
 * clock, not from the timer.
 */
#include "Korrin/News/NewsInstance.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/Timer/TimerHandler.h"

namespace Korrin {
inline namespace News {

REFLECT(NewsInstance, Object) {}

NewsInstance::NewsInstance(Setup setup) : _setup(std::move(setup)) {}

void NewsInstance::Start() {
    for (const Ref<ANewsComponent>& component : _setup.Components) {
        if (!component) continue;
        component->Initialize();
        if (auto* withAction = Cast<INewsComponentWithAction>(component.Get()))
            withAction->OnActionInvoked().AddListener(this, &NewsInstance::OnComponentAction);
    }
    if (!_setup.TimeConfig.HasLimitedDuration()) return;
    // The dates may have moved since the timer was saved, so it starts over from them at every load.
    _timerHandler = New<TimerHandler>("News_" + _setup.ID);
    _timerHandler->Enable();
    _timerHandler->ExpireTimer(true, true);
    UpdateTimer();
    // Subscribed last, so that expiring and restarting the timer above is not reported as a
    // change.
    _timerHandler->SignalOnTimerStateChange.AddListener(this, &NewsInstance::OnTimerStateChanged);
}

void NewsInstance::OnTimerStateChanged(TimerState) {
    UpdateTimer();
    OnTimerChanged.Dispatch();
}

void NewsInstance::UpdateTimer() {
    const TimeSpan left = GetTimeToShow();
    // With a start in 2 hours and an end in 5, the timer first runs 2 hours; the state change
    // leads back here and starts it for the remaining 3. After the end nothing is left and no
    // timer starts.
    if (left > TimeSpan()) _timerHandler->StartTimer(left);
}

bool NewsInstance::ShouldBeDisplayed() const {
    if (_setup.OnlyForDevs) return false;
    const NewsTimeConfig& time = _setup.TimeConfig;
    if (time.HasDisplayInterval()) {
        if (time.ShowIntervalStart() > time.ShowIntervalEnd()) {
            Log::Warning("Start time is after end time!");
            return false;
        }
        const DateTime now = Clock::UtcNow();
        // Both ends belong to the interval.
        if (now < time.ShowIntervalStart() || now > time.ShowIntervalEnd()) return false;
    }
    // The condition comes last, so it is evaluated only for news that the other checks let
    // through.
    return !_setup.DisplayCondition || _setup.DisplayCondition->Evaluate();
}

bool NewsInstance::HasBeenOpened() const {
    const Weak<NewsManager> news = AGame::TryGetService<NewsManager>();
    // Without the manager there is no history to ask, so the news counts as unopened.
    if (!news) return false;
    const std::optional<DateTime> opened = news->HasNewsInstanceBeenOpened(_setup.ID);
    if (!opened) return false;
    const auto* reminder = TryGetComponentOfType<NewsReminderComponent>();
    return !reminder || !reminder->ShouldRemind(*opened);
}

NewsTimeInfoType NewsInstance::GetTimerInfoType() const {
    const NewsTimeConfig& time = _setup.TimeConfig;
    if (!time.HasLimitedDuration()) return NewsTimeInfoType::None;
    const DateTime now = Clock::UtcNow();
    // The start belongs to the running phase and the end does not: exactly at the start it is
    // EndsIn, exactly at the end Ended.
    if (now < time.StartTime()) return NewsTimeInfoType::StartsIn;
    if (now < time.EndTime()) return NewsTimeInfoType::EndsIn;
    return NewsTimeInfoType::Ended;
}

TimeSpan NewsInstance::GetTimeToShow() const {
    // Taken before the phase is determined, so with a clock running forward the difference below
    // stays positive even if a boundary is close.
    const DateTime now = Clock::UtcNow();
    switch (GetTimerInfoType()) {
        case NewsTimeInfoType::StartsIn: return _setup.TimeConfig.StartTime() - now;
        case NewsTimeInfoType::EndsIn: return _setup.TimeConfig.EndTime() - now;
        default: return TimeSpan();
    }
}

bool NewsInstance::TryGetIntervalOfLimitedDuration(DateTime& start, DateTime& end) const {
    const bool on = _setup.TimeConfig.HasLimitedDuration();
    // Both dates are filled in either way; when switched off they span every date, so a caller can
    // compare against them without checking the result.
    start = on ? _setup.TimeConfig.StartTime() : DateTime::MIN;
    end = on ? _setup.TimeConfig.EndTime() : DateTime::MAX;
    return on;
}

bool NewsInstance::TryGetDisplayInterval(DateTime& start, DateTime& end) const {
    const bool on = _setup.TimeConfig.HasDisplayInterval();
    start = on ? _setup.TimeConfig.ShowIntervalStart() : DateTime::MIN;
    end = on ? _setup.TimeConfig.ShowIntervalEnd() : DateTime::MAX;
    return on;
}

}  // namespace News
}  // namespace Korrin
