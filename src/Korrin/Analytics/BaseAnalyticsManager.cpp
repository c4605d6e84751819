#include "Korrin/Analytics/BaseAnalyticsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin {

REFLECT(BaseAnalyticsManager, ABaseServiceManager) {
    FIELD(_Implementation);
}

AnalyticsEvent& BaseAnalyticsManager::LogEvent(std::string eventName, bool autoAppendContextualParameters) {
    AnalyticsEvent& event = _queue.emplace_back();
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
    for (; !_queue.empty(); _queue.pop_front()) Guarded([this] { Process(_queue.front()); }, this);
    _draining = false;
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
