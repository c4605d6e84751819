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
    _timerID = std::move(id);
    if (IsActiveAndEnabled()) Follow();
}

void AConsumeSpecificTimerListener::OnFirstFrame() {
    _timerManager = AGame::TryGetService<ITimerManager>();
    Follow();
}

void AConsumeSpecificTimerListener::OnDisable() {
    if (_timerManager) _timerManager->OnRefreshSignal.RemoveListener(this, &AConsumeSpecificTimerListener::OnRefresh);
}

void AConsumeSpecificTimerListener::Follow() {
    if (!_timerManager) return;
    _timerManager->OnRefreshSignal.AddListener(this, &AConsumeSpecificTimerListener::OnRefresh);
    const Ref<ITimerInfo> timer = _timerManager->GetTimerInfo(_timerID);
    if (AwaitsConsumer(timer.Get())) OnConsume(*timer);
}

void AConsumeSpecificTimerListener::OnRefresh(TimerRefreshEvent, ITimerInfo* timer) {
    if (AwaitsConsumer(timer) && timer->ID() == _timerID) OnConsume(*timer);
}

void AConsumeTimersListener::OnFirstFrame() {
    const auto manager = AGame::TryGetService<ITimerManager>();
    if (!manager) return;
    manager->OnRefreshSignal.AddListener(this, &AConsumeTimersListener::OnRefresh);
    manager->RefreshAll();
    manager->GetUnconsumedExpiredTimers([this](ITimerInfo& timer) { OnConsume(timer); });
}

void AConsumeTimersListener::OnRefresh(TimerRefreshEvent, ITimerInfo* timer) {
    if (AwaitsConsumer(timer)) OnConsume(*timer);
}

}  // namespace Korrin
