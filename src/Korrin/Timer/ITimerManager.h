#pragma once

#include <functional>

#include "Engine/Time/DateTime.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/Timer/TimerInfoSO.h"

namespace Korrin {

/// What has happened to a timer. `GlobalRefresh` follows a round of expiries, and names no timer.
enum class TimerRefreshEvent { GlobalRefresh, Added, Updated, Expired, Disposed };

/// What is called when the timer of one id expires: each callback once, in the order of adding.
class ExpiredCallback {
public:
    using Action = Engine::Action<TimerInfoSO&>;

    /// False when it was there already.
    bool Add(const Action& action) { return _uniqueActions.AddUnique(action); }
    bool Remove(const Action& action) { return _uniqueActions.Remove(action); }
    void Invoke(TimerInfoSO& timer) const { _uniqueActions(timer); }

private:
    ListenerList<TimerInfoSO&> _uniqueActions;
};

/// Named timers on the local clock, which run on while the game is closed. An expired one stays until it is started
/// again or removed. "Active" is running or paused. Every change is saved at once; for an id in the wrong state nothing
/// happens, and the answer is false or null. Most features use a TimerHandler.
class ITimerManager : public virtual IService {
public:
    /// Starts or restarts it.
    virtual Ref<ITimerInfo> CreateTimer(const std::string& id, float seconds, TimerParameter param = {}) = 0;
    Ref<ITimerInfo> CreateTimer(const std::string& id, TimeSpan duration, TimerParameter param = {});
    virtual Ref<ITimerInfo> PauseRunningTimer(const std::string& id) = 0;
    virtual Ref<ITimerInfo> UnpauseTimer(const std::string& id) = 0;

    virtual bool IncreaseActiveTimer(const std::string& id, TimeSpan time) = 0;
    bool IncreaseActiveTimer(const std::string& id, float seconds) { return IncreaseActiveTimer(id, Span(seconds)); }
    bool DecreaseActiveTimer(const std::string& id, auto time) { return IncreaseActiveTimer(id, -time); }
    /// Leaves it with that many seconds to go.
    virtual bool ChangeActiveTimerDuration(const std::string& id, float seconds) = 0;
    virtual bool ChangeActiveTimerParam(const std::string& id, TimerParameter param) = 0;

    /// Unless `expireImmediately`, it expires on the next frame.
    virtual bool ExpireRunningTimer(const std::string& id, bool expireImmediately = true) = 0;
    /// Unless `unpause`, it stays paused with no time left.
    virtual bool ExpirePausedTimer(const std::string& id, bool unpause = true, bool expireImmediately = true) = 0;
    bool ExpireActiveTimer(const std::string& id, bool unpause = true, bool expireImmediately = true);
    /// Those that are running.
    virtual void SetAllExpired() = 0;

    bool RemoveTimer(const std::string& id) { return RemoveExpiredTimer(id) || RemoveActiveTimer(id); }
    virtual bool RemoveActiveTimer(const std::string& id) = 0;
    virtual bool RemoveExpiredTimer(const std::string& id) = 0;
    // These three tell nobody.
    virtual void ClearAllExpiredTimers() = 0;
    virtual void ClearAllActiveTimers() = 0;
    void Clear();

    // These expire what is due before they answer.
    virtual void RefreshAll() = 0;
    /// True when it expired just now.
    virtual bool RefreshTimerInfo(ITimerInfo* info) = 0;
    Ref<ITimerInfo> GetTimerInfo(const std::string& id);
    /// The timer that it gives may have expired inside the call.
    Ref<ITimerInfo> GetActiveTimerInfo(const std::string& id);
    bool IsTimerActive(const std::string& id) { return IsTimerRunning(id) || IsTimerPaused(id); }
    bool IsTimerRunning(const std::string& id) { return Is(id, &ITimerInfo::IsRunning); }
    bool IsTimerPaused(const std::string& id) { return Is(id, &ITimerInfo::IsPaused); }
    bool IsTimerExpired(const std::string& id) { return Is(id, &ITimerInfo::IsExpired); }

    // These do not.
    bool IsTimerDefined(const std::string& id) const { return static_cast<bool>(Find(id)); }
    Ref<ITimerInfo> GetExpiredTimerInfo(const std::string& id) const;
    /// Of an active timer.
    std::optional<TimeSpan> GetRemainingTimeSpan(const std::string& id) const;
    std::optional<TimeSpan> GetRemainingTimeSpan(const ITimerInfo* info) const;
    std::optional<int64_t> GetRemainingTicks(const auto& timer) const {
        const std::optional<TimeSpan> remaining = GetRemainingTimeSpan(timer);
        return remaining ? std::optional(remaining->Ticks()) : std::nullopt;
    }
    virtual std::vector<std::string> GetAllActiveTimerIDs() const = 0;
    virtual std::vector<std::string> GetAllExpiredTimerIDs() const = 0;
    std::vector<std::string> GetAllTimerIDs() const;
    // Each adds to the list that it is given. Paused timers are in none of them.
    virtual TimerInfos GetRunningTimersWithPrefix(std::string_view prefix, TimerInfos list = {}) const = 0;
    virtual TimerInfos GetExpiredTimersWithPrefix(std::string_view prefix, TimerInfos list = {}) const = 0;
    TimerInfos GetTimersWithPrefix(std::string_view prefix, TimerInfos list = {}) const;
    void GetUnconsumedExpiredTimers(const std::function<void(ITimerInfo&)>& callback) const;

    /// Called after the signal, at each expiry of that id. An equal callback is not added twice.
    virtual void AddExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) = 0;
    virtual void RemoveExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) = 0;
    virtual void Save() = 0;

    DateTime GetCurrentLocalDateTime() const;
    DateTime GetCurrentUtcDateTime() const;
    int64_t GetCurrentLocalTicks() const { return GetCurrentLocalDateTime().Ticks(); }
    int64_t GetCurrentUtcTicks() const { return GetCurrentUtcDateTime().Ticks(); }

    Signal<TimerRefreshEvent, ITimerInfo*> OnRefreshSignal;

    /// Seconds as timers keep them: to a millisecond.
    static TimeSpan Span(float seconds);

protected:
    // Null when there is none.
    virtual Ref<ITimerInfo> Find(const std::string& id) const = 0;
    Ref<ITimerInfo> FindActive(const std::string& id) const;

private:
    bool Is(const std::string& id, bool (ITimerInfo::*test)() const);
};

}  // namespace Korrin
