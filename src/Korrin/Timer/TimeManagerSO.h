#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Saving/ASaveObject.h"
#include "Korrin/Timer/TimerInfoSO.h"

namespace Korrin {

/// The timers' save. Each record is in the list that its state names, and is found by id through an index that is built
/// again whenever the save is read or cleared.
class TimeManagerSO final : public AJsonSaveObjectDirty {
    REFLECTED(TimeManagerSO);

public:
    void WriteDefaults() override;

    const TimerRecords& ExpiredTimers() const { return _expiredTimers; }
    /// The earliest end first; equal ends in the order of their adding.
    const TimerRecords& RunningTimers() const { return _runningTimers; }
    const TimerRecords& PausedTimers() const { return _pausedTimers; }
    /// Null when there is none.
    Ref<TimerInfoSO> Find(const std::string& id) const { return _byID.GetOr(id); }

    // Take a record out before changing its state or its end, and add it again afterwards.
    void Add(TimerInfoSO& timer);
    void Remove(TimerInfoSO& timer);

private:
    TimerRecords& ListOf(const TimerInfoSO& timer);
    void Rebuild();

    TimerRecords _expiredTimers;
    TimerRecords _runningTimers;
    TimerRecords _pausedTimers;
    OrderedMap<std::string, Ref<TimerInfoSO>> _byID;
};

}  // namespace Korrin
