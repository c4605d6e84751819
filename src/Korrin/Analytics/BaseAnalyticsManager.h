#pragma once

#include <deque>

#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

/// Queues events and hands them to one back end. It registers once that back end is ready, and never if it fails.
class BaseAnalyticsManager : public ALoadableServiceManager<IAnalytics>, public IAnalytics {
    REFLECTED(BaseAnalyticsManager);

public:
    AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    const std::string& LastScreenClass() const override { return _lastScreenClass; }
    void SetUserId(const std::string& userId);
    Weak<AAnalyticsImplementation> Implementation() const { return _Implementation; }

protected:
    virtual void AppendContextualParameters(AnalyticsEvent& event) { event.ParamTimeInGame(); }

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnLoaded() override;

private:
    void OnAvailabilityChanged(AvailabilityState state);
    Task<> Drain();
    void Process(AnalyticsEvent& event);

    Weak<AAnalyticsImplementation> _Implementation;

    std::deque<AnalyticsEvent> _queue;  ///< A deque, so that logging more leaves the caller's reference good.
    bool _draining = false;
    std::string _lastScreenName;
    std::string _lastScreenClass;
};

}  // namespace Korrin
