/*
 * Hands expired timers that nobody has consumed yet to the OnConsume of a subclass. Both
 * components catch up on their first frame with timers that expired earlier, and then hear of
 * later ones through the manager's refresh signal. Nothing here marks a timer consumed: unless
 * OnConsume does, the same timer comes again with its next event.
 */
#include "Korrin/Timer/ConsumeTimerListeners.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(AConsumeSpecificTimerListener, Component) {
    // Content that gave the name with its underscore reads too.
    FIELD(_timerID).Alias("_TimerID").Alias("_timerID");
}

REFLECT(AConsumeTimersListener, Component) {}

namespace {

bool AwaitsConsumer(const ITimerInfo* timer) {
    return timer && timer->IsExpired() && !timer->IsConsumed();
}

}  // namespace

void AConsumeSpecificTimerListener::SetTimerID(std::string id) {
    // Compared before the assignment, so that the call from OnFirstFrame with the same id keeps a
    // record already fetched.
    if (id != _timerID) _currentTimerInfo = nullptr;
    _timerID = std::move(id);
    if (_timerID.empty()) return Unfollow();
    if (IsActiveAndEnabled()) Follow();
}

void AConsumeSpecificTimerListener::OnFirstFrame() {
    _timerManager = AGame::TryGetService<ITimerManager>();
    SetTimerID(_timerID);
}

void AConsumeSpecificTimerListener::Follow() {
    // OnEnable has no effect until OnFirstFrame has looked the manager up.
    if (!_timerManager || _timerID.empty()) return;
    _timerManager->OnRefreshSignal.AddListener(this, &AConsumeSpecificTimerListener::OnRefresh);
    CheckState();
}

void AConsumeSpecificTimerListener::Unfollow() {
    if (_timerManager) _timerManager->OnRefreshSignal.RemoveListener(this, &AConsumeSpecificTimerListener::OnRefresh);
}

void AConsumeSpecificTimerListener::CheckState() {
    if (!_currentTimerInfo) _currentTimerInfo = _timerManager->GetTimerInfo(_timerID);
    if (!_currentTimerInfo) return;
    // A timer that runs out in this refresh is told by its notification.
    if (_timerManager->RefreshTimerInfo(_currentTimerInfo.Get())) return;
    if (AwaitsConsumer(_currentTimerInfo.Get())) OnConsume(*_currentTimerInfo);
}

void AConsumeSpecificTimerListener::OnRefresh(TimerRefreshEvent event, ITimerInfo* timer) {
    if (!timer) return;
    // OnConsume may change the id and so drop _currentTimerInfo; the record must outlive the
    // comparison below.
    const Ref<ITimerInfo> kept(timer);
    if (AwaitsConsumer(timer) && timer->ID() == _timerID) OnConsume(*timer);
    if (event == TimerRefreshEvent::Disposed && timer == _currentTimerInfo.Get()) _currentTimerInfo = nullptr;
}

void AConsumeTimersListener::OnFirstFrame() {
    _timerManager = AGame::TryGetService<ITimerManager>();
    if (!_timerManager) return;
    _timerManager->OnRefreshSignal.AddListener(this, &AConsumeTimersListener::OnRefresh);
    // Listening has begun by now, so timers that expire here arrive through OnRefresh, and those
    // consumed there are skipped by the sweep that follows.
    _timerManager->RefreshAll();
    _timerManager->GetUnconsumedExpiredTimers([this](ITimerInfo& timer) { OnConsume(timer); });
}

// Only destruction ends the listening, so being disabled does not stop this component from
// consuming.
void AConsumeTimersListener::OnDestroy() {
    if (_timerManager) _timerManager->OnRefreshSignal.RemoveListener(this, &AConsumeTimersListener::OnRefresh);
}

void AConsumeTimersListener::OnRefresh(TimerRefreshEvent, ITimerInfo* timer) {
    if (AwaitsConsumer(timer)) OnConsume(*timer);
}

}  // namespace Korrin
