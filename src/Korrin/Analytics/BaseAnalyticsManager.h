#pragma once

#include <functional>
#include <memory>

#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Analytics/ListenerRemovals.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

/// Queues events and hands them to one back end. It registers once that back end is ready, and never if it fails.
class BaseAnalyticsManager : public ALoadableServiceManager<IAnalytics>, public IAnalytics {
    REFLECTED(BaseAnalyticsManager);

public:
    BaseAnalyticsManager() {
        _queue.reserve(32);
        _pool.reserve(32);
    }
    using IAnalytics::LogEvent;
    AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    const std::string& LastScreenClass() const override { return _lastScreenClass; }
    void SetUserId(const std::string& userId);
    Weak<AAnalyticsImplementation> Implementation() const { return _Implementation; }
    /// How many event objects it has ever made: as many as were ever waiting at once.
    size_t CreatedEventCount() const { return _createdEvents; }

    /// For each event that asks for them: by default, the time in game.
    virtual void AppendContextualParameters(AnalyticsEvent& event) { event.ParamTimeInGame(); }

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnLoaded() override;
    void OnDestroy() override;

    /// Subscribes a handler of the manager's own to the game's events, until the manager is destroyed.
    template <class Manager, class Event>
    void RegisterEventHandler(void (Manager::*handler)(const Event&)) {
        _removals.RegisterEventHandler(static_cast<Manager*>(this), handler);
    }
    /// The same for a signal of another object, whatever its number of arguments.
    template <class Manager, class... Args>
    void RegisterSignalListener(Object& owner, Signal<Args...>& signal, void (Manager::*listener)(Args...)) {
        _removals.RegisterSignalListener(static_cast<Manager*>(this), owner, signal, listener);
    }

private:
    void OnAvailabilityChanged(AvailabilityState state);
    Task<> Drain();
    void Process(AnalyticsEvent& event);
    static void Recycle(AnalyticsEvent& event);

    Weak<AAnalyticsImplementation> _Implementation;

    // Events are made once and used again, so that logging makes no event object in steady play. Each has a place of
    // its own, so that logging more leaves the caller's reference good.
    std::vector<std::unique_ptr<AnalyticsEvent>> _queue;
    std::vector<std::unique_ptr<AnalyticsEvent>> _pool;
    size_t _createdEvents = 0;
    bool _draining = false;
    ListenerRemovals _removals;
    std::string _lastScreenName;
    std::string _lastScreenClass;
};

}  // namespace Korrin
