#pragma once

#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Analytics/ListenerRemovals.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

/// Turns one feature's events and signals into analytics events, so that the feature's logic need not. It starts
/// listening when the analytics service is there, and what it subscribed to through its helpers is undone when it is
/// destroyed.
class AAnalyticsModule : public Component {
    REFLECTED(AAnalyticsModule);

protected:
    /// Called once, when Analytics() has become available.
    virtual void RegisterListeners() {}

    /// Empty until the module is bound.
    const Weak<IAnalytics>& Analytics() const { return _analytics; }
    AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) const {
        return _analytics->LogEvent(std::move(eventName), autoAppendContextualParameters);
    }
    AnalyticsEvent& LogConversionEvent(std::string eventName, bool autoAppendContextualParameters = true) const {
        return _analytics->LogConversionEvent(std::move(eventName), autoAppendContextualParameters);
    }
    /// With priority Normal, every time.
    template <class Module, class Event>
    void RegisterEventHandler(void (Module::*handler)(const Event&)) {
        _removals.RegisterEventHandler(static_cast<Module*>(this), handler);
    }
    /// A signal of `owner`, whatever its number of arguments.
    template <class Module, class... Args>
    void RegisterSignalListener(Object& owner, Signal<Args...>& signal, void (Module::*listener)(Args...)) {
        _removals.RegisterSignalListener(static_cast<Module*>(this), owner, signal, listener);
    }
    static AnalyticsParameter Param(std::string name, int value) { return {std::move(name), value}; }
    static AnalyticsParameter Param(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter Param(std::string name, int64_t value) { return {std::move(name), value}; }
    static AnalyticsParameter Param(std::string name, double value) { return {std::move(name), value}; }

    void OnWake() override;
    void OnDestroy() override;

private:
    void Bind(Weak<IAnalytics> analytics);

    Weak<IAnalytics> _analytics;
    ListenerRemovals _removals;
};

}  // namespace Korrin
