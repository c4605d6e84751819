/*
 * Keeps the timers in saved storage, filed by whether they are running, paused or expired. A
 * change usually finds the record, refiles it if its end or state has moved, saves, and then tells
 * the refresh signal. Expiry is found by polling: every so many frames, or when somebody asks, a
 * running timer whose end has passed moves to the expired ones. Polling looks only at the front of
 * the running list, so that list has to stay ordered by end, earliest first.
 */
#include "Korrin/Timer/LocalTimerManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Saving/SaveSettings.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Timer/UniqueLoginDaysHandler.h"

namespace Korrin {

REFLECT(LocalTimerManager, ABaseServiceManager<>) {
    FIELD(_UniqueSaveID);
    FIELD(_UpdateInterval);
}

namespace {

using TimerUtils::Now;

std::vector<std::string> IDsOf(const TimerRecords& timers, std::vector<std::string> ids = {}) {
    for (const Ref<TimerInfoSO>& timer : timers) ids.push_back(timer->ID());
    return ids;
}

TimerInfos WithPrefix(const TimerRecords& timers, std::string_view prefix, TimerInfos found) {
    std::ranges::copy_if(timers, std::back_inserter(found),
                         [&](auto& timer) { return timer->ID().starts_with(prefix); });
    return found;
}

}  // namespace

void LocalTimerManager::OnWake() {
    _storage = JsonDataStorageDirty<TimeManagerSO>::Open(
        {.SaveID = _UniqueSaveID, .Password = SaveSettings::Get().TimersPassword, .ServerSync = true});
    // The loaded ends are put right before the base class wakes. OnDestroy goes the other way
    // round and closes the storage last.
    ClampToDurations();
    AServiceManager::OnWake();
    Owner().GetOrAddComponent<UniqueLoginDaysHandler>();
}

void LocalTimerManager::OnFrameUpdate() {
    // With an interval of 3 the counter returns at 1 and 2 and refreshes at 3; 0 and 1 both
    // refresh on every frame. A negative interval turns this polling off.
    if (UpdateInterval() < 0 || ++_frameCounter < UpdateInterval()) return;
    _frameCounter = 0;
    RefreshAll();
}

void LocalTimerManager::OnDestroy() {
    AServiceManager::OnDestroy();
    if (_storage) _storage->Dispose();
}

Ref<ITimerInfo> LocalTimerManager::CreateTimer(const std::string& id, float seconds, TimerParameter param) {
    if (id.empty()) {
        Debug::LogErrorFormat("[{}] Trying to create timer with 'null' or 'empty string' timerID", TypeName());
        return nullptr;
    }
    if (!_storage) {
        Debug::LogErrorFormat("[{}] Trying to create timer with 'null' instances of objects", TypeName());
        return nullptr;
    }
    const DateTime end = Now() + Span(seconds);
    Ref<TimerInfoSO> timer = FindRecord(id);
    // A restart reuses the record, so whoever holds it sees the new run. It leaves its list before
    // the fields that decide the list are changed.
    if (timer) {
        Timers().Remove(*timer);
    } else {
        timer = New<TimerInfoSO>();
        timer->SetID(id);
    }
    timer->SetParam(std::move(param));
    timer->SetDuration(seconds);
    timer->SetExpireTicks(end.Ticks());
    // Zero means not paused.
    timer->SetPauseTicks(0);
    timer->SetExpired(false);
    timer->SetConsumed(false);
    Timers().Add(*timer);
    SaveAndAnnounce(*timer, TimerRefreshEvent::Added);
    return timer;
}

Ref<ITimerInfo> LocalTimerManager::PauseRunningTimer(const std::string& id) {
    const Ref<TimerInfoSO> timer = FindRecord(id);
    if (!timer || !timer->IsRunning()) return nullptr;
    SetPauseTicks(*timer, Now().Ticks());
    SaveAndAnnounce(*timer);
    return timer;
}

Ref<ITimerInfo> LocalTimerManager::UnpauseTimer(const std::string& id) {
    const Ref<TimerInfoSO> timer = FindActiveRecord(id);
    if (!timer || !timer->IsPaused()) return nullptr;
    // The time left is read while the timer is still paused, so it counts from the pause. With an
    // end of 12:00, a pause at 11:50 and a resume at 13:00, ten minutes remain and the new end is
    // 13:10. SetEnd does not refile a paused timer; SetPauseTicks then files it among the running
    // ones by that end.
    SetEnd(*timer, Now() + timer->Remaining());
    SetPauseTicks(*timer, 0);
    SaveAndAnnounce(*timer);
    return timer;
}

bool LocalTimerManager::IncreaseActiveTimer(const std::string& id, TimeSpan time) {
    const Ref<TimerInfoSO> timer = FindActiveRecord(id);
    if (!timer) return false;
    // A negative time brings the end nearer. Even if that puts it in the past, the timer expires
    // only at the next refresh.
    SetEnd(*timer, DateTime::FromTicks(timer->ExpireTicks()) + time);
    timer->SetDuration(timer->Duration() + static_cast<float>(time.TotalSeconds()));
    SaveAndAnnounce(*timer);
    return true;
}

// Sets the time left, not the total since the start: a timer paused at 11:50 and given 300 seconds
// gets an end of 11:55, and its duration becomes 300 whatever had already run.
bool LocalTimerManager::ChangeActiveTimerDuration(const std::string& id, float seconds) {
    const Ref<TimerInfoSO> timer = FindActiveRecord(id);
    if (!timer) return false;
    // For a paused timer it is still the moment of pausing.
    SetEnd(*timer, (timer->IsPaused() ? DateTime::FromTicks(timer->PauseTicks()) : Now()) + Span(seconds));
    timer->SetDuration(seconds);
    SaveAndAnnounce(*timer);
    return true;
}

bool LocalTimerManager::ChangeActiveTimerParam(const std::string& id, TimerParameter param) {
    const Ref<TimerInfoSO> timer = FindActiveRecord(id);
    if (!timer) return false;
    timer->SetParam(std::move(param));
    SaveAndAnnounce(*timer);
    return true;
}

bool LocalTimerManager::ExpireRunningTimer(const std::string& id, bool expireImmediately) {
    const Ref<TimerInfoSO> timer = FindRecord(id);
    if (!timer || !timer->IsRunning()) return false;
    SetEnd(*timer, Now());
    UpdateOnNextFrame();
    // Tells the listeners inside this call. It does not save by itself, so Save comes after it and
    // stores the expired state.
    if (expireImmediately) RefreshTimerInfo(timer.Get());
    Save();
    return true;
}

bool LocalTimerManager::ExpirePausedTimer(const std::string& id, bool unpause, bool expireImmediately) {
    const Ref<TimerInfoSO> timer = FindActiveRecord(id);
    if (!timer || !timer->IsPaused()) return false;
    if (unpause) {
        // Followers hear of the resume as an update before they hear of the expiry.
        UnpauseTimer(timer->ID());
        ExpireRunningTimer(timer->ID(), expireImmediately);
        return true;
    }
    // An end equal to the pause leaves no time. The timer is in the same list as before, so the
    // setters are called directly, without refiling.
    timer->SetExpireTicks(Now().Ticks());
    timer->SetPauseTicks(timer->ExpireTicks());
    SaveAndAnnounce(*timer);
    return true;
}

void LocalTimerManager::SetAllExpired() {
    const int64_t now = Now().Ticks();
    // All running timers get the same end, so their list stays in order without refiling. Paused
    // ones are left alone.
    for (const Ref<TimerInfoSO>& timer : Timers().RunningTimers()) timer->SetExpireTicks(now);
    RefreshAll();
}

void LocalTimerManager::RefreshAll() {
    // First, because an end that the clock has left too far ahead would keep its timer from coming
    // due.
    ClampToDurations();
    bool anyExpired = false;
    // Listeners may change the list, so its head is read afresh each time.
    while (!Timers().RunningTimers().empty() && RefreshTimerInfo(Timers().RunningTimers().front().Get())) {
        anyExpired = true;
    }
    if (!anyExpired) return;
    // Sent once for the whole round, after each timer has had its own event.
    OnRefreshSignal.Dispatch(TimerRefreshEvent::GlobalRefresh, nullptr);
    Save();
}

bool LocalTimerManager::RefreshTimerInfo(ITimerInfo* info) {
    // A paused or already expired timer is never due, so it cannot expire twice in one run.
    if (!info || !info->IsRunning() || !IsTicksExpired(info->ExpireTicks())) return false;
    const Ref<TimerInfoSO> timer = FindRecord(info->ID());
    // The pointer must be the stored record itself; another object with the same id is refused.
    if (!timer || static_cast<ITimerInfo*>(timer.Get()) != info) return false;

    // Refiled before anybody is told, so listeners already find it among the expired ones and may
    // restart or remove it.
    Timers().Remove(*timer);
    timer->SetExpired(true);
    Timers().Add(*timer);
    OnRefreshSignal.Dispatch(TimerRefreshEvent::Expired, info);
    if (const ExpiredCallback* callbacks = _onExpiredTimerSignalsDict.Find(timer->ID())) {
        // A callback may add or remove those of the id.
        const ExpiredCallback called = *callbacks;
        called.Invoke(*timer);
    }
    return true;
}

std::vector<std::string> LocalTimerManager::GetAllActiveTimerIDs() const {
    // The inner call is made first, so running ids come before paused ones.
    return IDsOf(Timers().PausedTimers(), IDsOf(Timers().RunningTimers()));
}

std::vector<std::string> LocalTimerManager::GetAllExpiredTimerIDs() const {
    return IDsOf(Timers().ExpiredTimers());
}

TimerInfos LocalTimerManager::GetRunningTimersWithPrefix(std::string_view prefix, TimerInfos list) const {
    return WithPrefix(Timers().RunningTimers(), prefix, std::move(list));
}

TimerInfos LocalTimerManager::GetExpiredTimersWithPrefix(std::string_view prefix, TimerInfos list) const {
    return WithPrefix(Timers().ExpiredTimers(), prefix, std::move(list));
}

void LocalTimerManager::AddExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) {
    _onExpiredTimerSignalsDict[id].Add(callback);
}

void LocalTimerManager::RemoveExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) {
    // Find is used rather than the index operator, which would add an entry for an unknown id.
    if (auto* callbacks = _onExpiredTimerSignalsDict.Find(id)) callbacks->Remove(callback);
}

// A saved end can lie further off than any timer runs: the save came from a device whose clock was ahead, or the clock
// was set forward and back. Such a timer then ends its own duration from now, or from its pause.
void LocalTimerManager::ClampToDurations() {
    const DateTime now = Now();
    bool changed = false;
    // Walks a copy, because SetEnd takes the timer out of the running list and puts it back.
    for (const Ref<TimerInfoSO>& timer : TimerRecords(Timers().RunningTimers())) {
        const DateTime latest = now + timer->Longest();
        if (timer->ExpireTicks() <= latest.Ticks()) continue;
        SetEnd(*timer, latest);
        changed = true;
    }
    // No copy is needed here: only the end is written, and the paused list itself is not touched.
    for (const Ref<TimerInfoSO>& timer : Timers().PausedTimers()) {
        const int64_t latest = (DateTime::FromTicks(timer->PauseTicks()) + timer->Longest()).Ticks();
        if (timer->ExpireTicks() <= latest) continue;
        timer->SetExpireTicks(latest);
        changed = true;
    }
    // RefreshAll comes through here on every pass, so it saves only when an end was moved.
    if (changed) Save();
}

Ref<TimerInfoSO> LocalTimerManager::FindActiveRecord(const std::string& id) const {
    Ref<TimerInfoSO> timer = FindRecord(id);
    return timer && !timer->IsExpired() ? timer : nullptr;
}

Ref<TimerInfoSO> LocalTimerManager::FindExpiredRecord(const std::string& id) const {
    Ref<TimerInfoSO> timer = FindRecord(id);
    return timer && timer->IsExpired() ? timer : nullptr;
}

// Every change of a single running timer's end should go through here: taking it out and adding it
// again restores the order that RefreshAll depends on. A paused timer is not in that list, so
// writing its end is enough.
void LocalTimerManager::SetEnd(TimerInfoSO& timer, DateTime end) {
    timer.SetExpireTicks(end.Ticks());
    if (timer.IsPaused()) return;
    Timers().Remove(timer);
    Timers().Add(timer);
}

void LocalTimerManager::SetPauseTicks(TimerInfoSO& timer, int64_t ticks) {
    // Taken out while its old pause ticks still tell which list it is in, then filed by the new
    // ones.
    Timers().Remove(timer);
    timer.SetPauseTicks(ticks);
    Timers().Add(timer);
}

void LocalTimerManager::SaveAndAnnounce(TimerInfoSO& timer, TimerRefreshEvent event) {
    // Saved before the dispatch, so a listener that changes timers in turn saves on top of this
    // change.
    Save();
    OnRefreshSignal.Dispatch(event, &timer);
}

bool LocalTimerManager::Remove(const Ref<TimerInfoSO>& timer) {
    if (!timer) return false;
    Timers().Remove(*timer);
    // The record is already out of the store, so a listener that asks for the id finds nothing, or
    // a timer made since.
    SaveAndAnnounce(*timer, TimerRefreshEvent::Disposed);
    return true;
}

void LocalTimerManager::RemoveSilently(const std::vector<std::string>& ids) {
    // Each id must have a record and appear only once, since the result of the lookup is used
    // unchecked. Working from ids avoids walking a list that Remove is changing.
    for (const std::string& id : ids) Timers().Remove(*FindRecord(id));
    Save();
}

}  // namespace Korrin
