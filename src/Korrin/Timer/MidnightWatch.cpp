#include "Korrin/Timer/MidnightWatch.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

void MidnightWatch::Start(DateTimeKind kind, Action<> onMidnight) {
    Stop();
    _kind = kind;
    _onMidnight = std::move(onMidnight);
    _timer->Enable(TimerUtils::GetMidnightTimerID(kind));
    if (!_timer->Enabled()) return;
    KeepRunning();
    // The handler's state would never show the expiry of a timer that another listener restarts at once.
    AGame::Service<ITimerManager>()->AddExpiredTimerListener(_timer->TimerID(), {this, &MidnightWatch::OnExpired});
}

void MidnightWatch::Stop() {
    _timer->Disable();
    if (const auto manager = AGame::TryGetService<ITimerManager>()) {
        manager->RemoveExpiredTimerListener(_timer->TimerID(), {this, &MidnightWatch::OnExpired});
    }
}

void MidnightWatch::OnExpired() {
    RestartRoutine();
    _onMidnight();
}

// A midnight that another phone's clock set is brought to this one's.
void MidnightWatch::KeepRunning() {
    _timer->KeepEndingIn(TimerUtils::GetExpirationDurationForTimeOfDay(TimerUtils::GetCurrentDateTime(_kind), 0, 0, 0));
}

Task<> MidnightWatch::RestartRoutine() {
    // Everybody who follows the timer sees it expired first.
    co_await AfterUpdate();
    KeepRunning();
}

}  // namespace Korrin
