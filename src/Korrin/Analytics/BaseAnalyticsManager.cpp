#include "Korrin/Analytics/BaseAnalyticsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin {

REFLECT(BaseAnalyticsManager, ALoadableServiceManager<>) {
    FIELD(_Implementation);
}

AnalyticsEvent& BaseAnalyticsManager::LogEvent(std::string eventName, bool autoAppendContextualParameters) {
    if (_pool.empty()) {
        _queue.push_back(std::make_unique<AnalyticsEvent>());
        ++_createdEvents;
    } else {
        _queue.push_back(std::move(_pool.front()));
        _pool.erase(_pool.begin());
    }
    AnalyticsEvent& event = *_queue.back();
    event.EventName = std::move(eventName);
    if (!std::exchange(_draining, true)) Drain();
    return event.SetAutoAppendContextualParameters(autoAppendContextualParameters);
}

void BaseAnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& value) {
    if (_Implementation) _Implementation->SetUserProperty(propertyName, value);
}

void BaseAnalyticsManager::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    if (screenName == _lastScreenName && screenClass == _lastScreenClass) return;
    if (_Implementation) _Implementation->SetCurrentScreen(screenName, screenClass);
    _lastScreenName = screenName;
    _lastScreenClass = screenClass;
}

void BaseAnalyticsManager::SetUserId(const std::string& userId) {
    if (_Implementation) _Implementation->SetUserId(userId);
}

Task<> BaseAnalyticsManager::LoadRoutine(ProgressCallback) {
    return _Implementation ? _Implementation->Initialize() : Task<>();
}

void BaseAnalyticsManager::PopulateDependencies(TypeSet& dependencies) const {
    if (const auto owner = Cast<IDependencyOwner>(_Implementation)) dependencies.Add(owner->GetDependencies());
}

void BaseAnalyticsManager::OnLoaded() {
    if (!_Implementation) return;
    _Implementation->AvailabilityStateChangeSignal.AddListener(this, &BaseAnalyticsManager::OnAvailabilityChanged);
    OnAvailabilityChanged(_Implementation->Availability());
}

void BaseAnalyticsManager::OnAvailabilityChanged(AvailabilityState state) {
    if (state != AvailabilityState::Initialized) return;
    _Implementation->AvailabilityStateChangeSignal.RemoveListener(this, &BaseAnalyticsManager::OnAvailabilityChanged);
    ALoadableServiceManager::OnLoaded();
}

Task<> BaseAnalyticsManager::Drain() {
    co_await AfterUpdate();
    // What listeners log meanwhile joins the end of the queue and is delivered in this drain too.
    for (size_t next = 0; next < _queue.size(); ++next) {
        AnalyticsEvent& event = *_queue[next];
        Guarded([&] { Process(event); }, this);
        Recycle(event);
        _pool.push_back(std::move(_queue[next]));
    }
    _queue.clear();
    _draining = false;
}

void BaseAnalyticsManager::Recycle(AnalyticsEvent& event) {
    event.EventName.clear();
    event.Parameters.clear();
    event.OnLog.Clear();
    event.IsConversionEvent = false;
    event.IsLoggingIntoPrimaryAnalyticsServiceSuppressed = false;
}

void BaseAnalyticsManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    _removals.UndoAll();
}

void BaseAnalyticsManager::Process(AnalyticsEvent& event) {
    if (event.AutoAppendContextualParameters) AppendContextualParameters(event);
    if (event.IsConversionEvent && !event.HasParam("value")) event.Param("value", 1);
    if (_Implementation && !event.IsLoggingIntoPrimaryAnalyticsServiceSuppressed) {
        _Implementation->LogEvent(event.EventName, event.Parameters);
    }
    if (event.IsConversionEvent) OnConversionEvent.Dispatch(event.EventName, event.Parameters);
    event.OnLog(event);
}

}  // namespace Korrin
