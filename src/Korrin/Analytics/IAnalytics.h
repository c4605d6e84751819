#pragma once

#include <span>

#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Core/Services/IService.h"

namespace Korrin {

/// The one way in which the game reports what happens. Events are delivered later in the frame, in order.
class IAnalytics : public virtual IService {
public:
    /// Prefer naming the event and chaining its parameters, `LogEvent("x").Param("a", 1)`, to the forms that take them.
    static constexpr std::string_view RECOMMEND_DOT_NOTATION =
        "Name the event with LogEvent, then chain a Param call for each parameter.";

    /// The screen class last set.
    virtual const std::string& LastScreenClass() const = 0;
    // Every form below the core one is that one with its parameters appended; each may be overridden on its own.
    /// With these parameters, in order: a list, an array or what an AnalyticsParamsBuilder gathered.
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::span<const AnalyticsParameter> parameters,
                                     bool appendContextualParameters) {
        return LogEvent(std::move(eventName), appendContextualParameters).Params(parameters);
    }
    virtual AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) = 0;
    /// With one named int, long, double or string.
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::string parameterName, int value) {
        return LogEvent(std::move(eventName)).Param(std::move(parameterName), value);
    }
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::string parameterName, int64_t value) {
        return LogEvent(std::move(eventName)).Param(std::move(parameterName), value);
    }
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::string parameterName, double value) {
        return LogEvent(std::move(eventName)).Param(std::move(parameterName), value);
    }
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::string parameterName, std::string value) {
        return LogEvent(std::move(eventName)).Param(std::move(parameterName), std::move(value));
    }
    /// An array of them would otherwise read as the flag; a template cannot be overridden, so it hands over to the
    /// form below.
    template <size_t N>
    AnalyticsEvent& LogEvent(std::string eventName, const AnalyticsParameter (&parameters)[N]) {
        return LogEvent(std::move(eventName), std::span<const AnalyticsParameter>(parameters));
    }
    /// With these parameters and the contextual ones; none gives the bare event.
    virtual AnalyticsEvent& LogEvent(std::string eventName, std::span<const AnalyticsParameter> parameters) {
        return LogEvent(std::move(eventName), parameters, true);
    }
    /// It always carries a "value", which is 1 unless the caller gives another.
    virtual AnalyticsEvent& LogConversionEvent(std::string eventName, bool autoAppendContextualParameters = true) {
        return LogEvent(std::move(eventName), autoAppendContextualParameters).AsConversionEvent();
    }
    virtual AnalyticsEvent& LogConversionEvent(std::string eventName, std::span<const AnalyticsParameter> parameters,
                                               bool autoAppendContextualParameters = true) {
        return LogEvent(std::move(eventName), parameters, autoAppendContextualParameters).AsConversionEvent();
    }

    // These reach the back end at once.
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
    /// Setting the same screen again does nothing.
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;

    Signal<const std::string&, const AnalyticsParameters&> OnConversionEvent;
};

}  // namespace Korrin
