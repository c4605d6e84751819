#pragma once

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Free text that a timer carries for its owner.
using TimerParameter = std::optional<std::string>;

/// The saved record of one timer. Its ticks are those of the device's local time.
class TimerInfoSO final : public virtual Object {
    REFLECTED(TimerInfoSO);

public:
    const std::string& ID() const { return _id; }
    const TimerParameter& Param() const { return _param; }
    /// The seconds that it was started with, and those added or taken since.
    float Duration() const { return _duration; }
    int64_t ExpireTicks() const { return _expireTicks; }
    /// 0 unless it is paused.
    int64_t PauseTicks() const { return _pauseTicks; }
    bool IsExpired() const { return _isExpired; }
    bool IsPaused() const { return _pauseTicks > 0; }
    bool IsRunning() const { return !IsExpired() && !IsPaused(); }
    /// Negative once its end has passed; never more than its duration, whatever the clock has done.
    TimeSpan Remaining() const;
    /// The most that it can have left: its duration, or nothing if that is not a length of time.
    TimeSpan Longest() const;

    /// For whoever acts on the expiry, who then saves the timers. A restart clears it.
    bool IsConsumed() const { return _isConsumed; }
    void SetConsumed(bool consumed) { _isConsumed = consumed; }

private:
    friend class LocalTimerManager;

    std::string _id;
    TimerParameter _param;
    float _duration = 0;
    int64_t _expireTicks = 0;
    int64_t _pauseTicks = 0;
    bool _isExpired = false;
    bool _isConsumed = false;
};

using ITimerInfo = TimerInfoSO;
using TimerInfos = std::vector<Ref<ITimerInfo>>;

/// A record, and when it was paused.
struct PausedTimerInfoSO {
    Ref<TimerInfoSO> Timer;
    int64_t PauseTicks = 0;
};

}  // namespace Korrin
