#pragma once

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Free text that a timer carries for its owner.
using TimerParameter = std::optional<std::string>;

/// What a timer tells of itself. Its ticks are those of the device's local time.
class ITimerInfo : public virtual Object {
public:
    virtual const std::string& ID() const = 0;
    virtual const TimerParameter& Param() const = 0;
    /// The seconds that it was started with, and those added or taken since.
    virtual float Duration() const = 0;
    virtual int64_t ExpireTicks() const = 0;
    /// 0 unless it is paused.
    virtual int64_t PauseTicks() const = 0;
    virtual bool IsExpired() const = 0;
    /// For whoever acts on the expiry. A restart clears it.
    virtual bool IsConsumed() const = 0;
    virtual bool IsPaused() const = 0;

    bool IsRunning() const { return !IsExpired() && !IsPaused(); }
    /// Negative once its end has passed; never more than its duration, whatever the clock has done.
    TimeSpan Remaining() const;
    /// The most that it can have left: its duration, or nothing if that is not a length of time.
    TimeSpan Longest() const;
};

/// The saved record of one timer. The timer service keeps its lists in the order of these values: outside the service,
/// change a timer through the service, and only the consumed flag here.
class TimerInfoSO final : public ITimerInfo {
    REFLECTED(TimerInfoSO);

public:
    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    const TimerParameter& Param() const override { return _param; }
    void SetParam(TimerParameter param) { _param = std::move(param); }
    float Duration() const override { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    int64_t ExpireTicks() const override { return _expireTicks; }
    void SetExpireTicks(int64_t ticks) { _expireTicks = ticks; }
    int64_t PauseTicks() const override { return _pauseTicks; }
    void SetPauseTicks(int64_t ticks) { _pauseTicks = ticks; }
    bool IsExpired() const override { return _isExpired; }
    void SetExpired(bool expired) { _isExpired = expired; }
    bool IsConsumed() const override { return _isConsumed; }
    /// The consumer saves the timers after it.
    void SetConsumed(bool consumed) { _isConsumed = consumed; }
    bool IsPaused() const override { return _pauseTicks > 0; }

private:
    std::string _id;
    TimerParameter _param;
    float _duration = 0;
    int64_t _expireTicks = 0;
    int64_t _pauseTicks = 0;
    bool _isExpired = false;
    bool _isConsumed = false;
};

using TimerInfos = std::vector<Ref<ITimerInfo>>;
/// The records as the timer save keeps them.
using TimerRecords = std::vector<Ref<TimerInfoSO>>;

/// A record, and when it was paused.
struct PausedTimerInfoSO {
    PausedTimerInfoSO(Ref<TimerInfoSO> timer, int64_t pauseTicks = 0)
        : Timer(std::move(timer)), PauseTicks(pauseTicks) {}

    Ref<TimerInfoSO> Timer;
    int64_t PauseTicks = 0;
};

}  // namespace Korrin
