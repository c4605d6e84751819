/*
 * Builds the queries and shortcuts of a timer service on the operations that an implementation
 * supplies. Lookups come in two kinds: those that first expire what is due, and so may run
 * listeners inside the call, and const ones that report the stored state as it is. For the second
 * kind a running timer past its end still counts as active until something refreshes it.
 */
#include "Korrin/Timer/ITimerManager.h"

#include "Engine/Math/Math.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

Ref<ITimerInfo> ITimerManager::CreateTimer(const std::string& id, TimeSpan duration, TimerParameter param) {
    // The length passes through a float: whole seconds are exact up to 16,777,216, about 194 days,
    // but at 30 days fractions fall on quarter seconds.
    return CreateTimer(id, static_cast<float>(duration.TotalSeconds()), std::move(param));
}

bool ITimerManager::ExpireActiveTimer(const std::string& id, bool unpause, bool expireImmediately) {
    // The paused case is tried only when no running timer was expired, so `unpause` has no bearing
    // on a running one.
    return ExpireRunningTimer(id, expireImmediately) || ExpirePausedTimer(id, unpause, expireImmediately);
}

void ITimerManager::Clear() {
    ClearAllExpiredTimers();
    ClearAllActiveTimers();
}

Ref<ITimerInfo> ITimerManager::GetTimerInfo(const std::string& id) {
    const Ref<ITimerInfo> timer = Find(id);
    RefreshTimerInfo(timer.Get());
    return timer;
}

Ref<ITimerInfo> ITimerManager::GetActiveTimerInfo(const std::string& id) {
    return FindActive(id) ? GetTimerInfo(id) : nullptr;
}

Ref<ITimerInfo> ITimerManager::GetExpiredTimerInfo(const std::string& id) const {
    const Ref<ITimerInfo> timer = Find(id);
    return timer && timer->IsExpired() ? timer : nullptr;
}

std::optional<TimeSpan> ITimerManager::GetRemainingTimeSpan(const std::string& id) const {
    // An expired or unknown id becomes null here and gives no value, whereas the overload below
    // also takes an expired record.
    return GetRemainingTimeSpan(FindActive(id).Get());
}

std::optional<TimeSpan> ITimerManager::GetRemainingTimeSpan(const ITimerInfo* info) const {
    // Only a record of this service: another's may hold what it likes.
    if (!info || Find(info->ID()).Get() != info) return std::nullopt;
    return info->Remaining();
}

std::vector<std::string> ITimerManager::GetAllTimerIDs() const {
    std::vector<std::string> ids = GetAllActiveTimerIDs();
    std::ranges::move(GetAllExpiredTimerIDs(), std::back_inserter(ids));
    return ids;
}

TimerInfos ITimerManager::GetTimersWithPrefix(std::string_view prefix, TimerInfos list) const {
    // The inner call runs first, so the running timers stand before the expired ones.
    return GetExpiredTimersWithPrefix(prefix, GetRunningTimersWithPrefix(prefix, std::move(list)));
}

void ITimerManager::GetUnconsumedExpiredTimers(const std::function<void(ITimerInfo&)>& callback) const {
    if (!callback) return;
    // The list is built before the first call, so the callback may change the timers while this
    // loop runs.
    for (const Ref<ITimerInfo>& timer : GetExpiredTimersWithPrefix("")) {
        // An earlier call may have restarted or removed it.
        if (!timer->IsConsumed() && GetExpiredTimerInfo(timer->ID()) == timer) callback(*timer);
    }
}

DateTime ITimerManager::GetCurrentLocalDateTime() const {
    return TimerUtils::Now();
}

DateTime ITimerManager::GetCurrentUtcDateTime() const {
    return TimerUtils::UtcNow();
}

TimeSpan ITimerManager::Span(float seconds) {
    // For example, 0.0126 s becomes 12.6 and then 13 ms.
    return TimeSpan::FromMilliseconds(Math::Round(seconds * 1000.0));
}

Ref<ITimerInfo> ITimerManager::FindActive(const std::string& id) const {
    const Ref<ITimerInfo> timer = Find(id);
    return timer && !timer->IsExpired() ? timer : nullptr;
}

bool ITimerManager::Is(const std::string& id, bool (ITimerInfo::*test)() const) {
    // Comes before the lookup, since listeners that it runs may remove or restart the timer.
    RefreshAll();
    const Ref<ITimerInfo> timer = Find(id);
    return timer && (*timer.*test)();
}

}  // namespace Korrin
