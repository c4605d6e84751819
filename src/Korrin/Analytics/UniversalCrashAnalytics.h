#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The outside service that collects crash reports.
class ICrashReporter : public virtual Object {
public:
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

/// The keys that tell a crash report what the application was doing.
namespace UniversalCrashAnalytics {

/// A later write of a key replaces its value.
void SetCustomKey(const std::string& key, const std::string& value);
void SetReportEnabled(bool state);

/// Connects the service, and tells it what has been set so far.
void SetReporter(Ref<ICrashReporter> reporter);
/// The application's own record of the keys.
const OrderedMap<std::string, std::string>& CustomKeys();

}  // namespace UniversalCrashAnalytics

}  // namespace Korrin
