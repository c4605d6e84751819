#pragma once

#include "Korrin/Timer/TimerHandler.h"

namespace Korrin {

/// Calls back at each midnight of one clock, and keeps the shared timer of that midnight running.
class MidnightWatch final : public virtual Object {
public:
    void Start(DateTimeKind kind, Action<> onMidnight);
    void Stop();

private:
    void OnExpired();
    void KeepRunning();
    Task<> RestartRoutine();

    DateTimeKind _kind = DateTimeKind::Local;
    Action<> _onMidnight;
    Ref<TimerHandler> _timer = New<TimerHandler>();
};

}  // namespace Korrin
