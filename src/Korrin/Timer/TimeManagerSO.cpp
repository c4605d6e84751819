/*
 * Files timer records into three lists by state and indexes them by id. The lists are what is
 * saved; the index is derived, so Rebuild files the records anew after a read.
 */
#include "Korrin/Timer/TimeManagerSO.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TimeManagerSO, ASaveObject) {
    type.AfterRead(&TimeManagerSO::Rebuild);
    FIELD(_expiredTimers).Json("ExpiredTimers").Replace();
    FIELD(_runningTimers).Json("RunningTimers").Replace();
    FIELD(_pausedTimers).Json("PausedTimers").Replace();
}

void TimeManagerSO::WriteDefaults() {
    _expiredTimers.clear();
    _runningTimers.clear();
    _pausedTimers.clear();
    _byID.clear();
}

void TimeManagerSO::Add(TimerInfoSO& timer) {
    // The first record with an id wins and a later one is dropped.
    if (!_byID.emplace(timer.ID(), &timer).second) return;
    TimerRecords& list = ListOf(timer);
    const auto endsLater = [&](const Ref<TimerInfoSO>& other) { return other->ExpireTicks() > timer.ExpireTicks(); };
    // With ends 10, 20 and 30, a new 20 goes in before the 30, after its equal.
    list.emplace(timer.IsRunning() ? std::ranges::find_if(list, endsLater) : list.end(), &timer);
}

void TimeManagerSO::Remove(TimerInfoSO& timer) {
    _byID.erase(timer.ID());
    // The list is chosen by the present state, so a record changed beforehand would be sought in
    // the wrong one.
    std::erase(ListOf(timer), &timer);
}

TimerRecords& TimeManagerSO::ListOf(const TimerInfoSO& timer) {
    if (timer.IsExpired()) return _expiredTimers;
    return timer.IsPaused() ? _pausedTimers : _runningTimers;
}

void TimeManagerSO::Rebuild() {
    // These are copies, because WriteDefaults empties the originals. Running records come first
    // and so win over duplicates of their id.
    const TimerRecords lists[] = {_runningTimers, _pausedTimers, _expiredTimers};
    WriteDefaults();
    for (const TimerRecords& list : lists) {
        for (const Ref<TimerInfoSO>& timer : list) {
            if (timer) Add(*timer);
        }
    }
}

}  // namespace Korrin
