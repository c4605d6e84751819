#pragma once

#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Core/Services/IService.h"

namespace Korrin {

/// The one way in which the game reports what happens. Events are delivered later in the frame, in order.
class IAnalytics : public virtual IService {
public:
    virtual AnalyticsEvent& LogEvent(std::string eventName, bool autoAppendContextualParameters = true) = 0;
    /// It always carries a "value", which is 1 unless the caller gives another.
    AnalyticsEvent& LogConversionEvent(std::string eventName, bool autoAppendContextualParameters = true) {
        return LogEvent(std::move(eventName), autoAppendContextualParameters).AsConversionEvent();
    }

    // These reach the back end at once.
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
    /// Setting the same screen again does nothing.
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    virtual const std::string& LastScreenClass() const = 0;

    Signal<const std::string&, const AnalyticsParameters&> OnConversionEvent;
};

}  // namespace Korrin
