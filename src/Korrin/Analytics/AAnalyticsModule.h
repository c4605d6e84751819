#pragma once

#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

/// Turns one feature's events and signals into analytics events, so that the feature's logic need not. It starts
/// listening when the analytics service is there, and like every listener is dropped when it is destroyed.
class AAnalyticsModule : public Component {
    REFLECTED(AAnalyticsModule);

protected:
    /// Called once, when Analytics() has become available.
    virtual void RegisterListeners() {}

    IAnalytics& Analytics() const { return *_analytics; }
    AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) const {
        return _analytics->LogEvent(std::move(eventName), autoAppendContextualParameters);
    }
    AnalyticsEvent& LogConversionEvent(std::string eventName, bool autoAppendContextualParameters = true) const {
        return _analytics->LogConversionEvent(std::move(eventName), autoAppendContextualParameters);
    }
    template <class Module, class Event>
    void RegisterEventHandler(void (Module::*handler)(const Event&)) {
        AGame::GlobalEventAggregator().Register(static_cast<Module*>(this), handler);
    }

    void OnWake() override;

private:
    void Bind(Weak<IAnalytics> analytics);

    Weak<IAnalytics> _analytics;
};

}  // namespace Korrin
