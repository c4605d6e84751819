#pragma once

#include <functional>

#include "Engine/Core/ScopeExit.h"
#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"

namespace Korrin {

/// Stands in for the device's platform and its analytics. Each event that reaches it becomes a line: the event's name,
/// then " name=value" for each parameter that `KeepsParameter` takes. Events that `KeepsEvent` refuses leave no line.
struct RecordedAnalytics : IAppPlatform, IAppPlatformAnalytics {
    using Filter = std::function<bool(const std::string& name)>;

    /// The analytics service over the platform's analytics, for `LoadTemplate`.
    static constexpr const char* SERVICE_TEMPLATE = R"(
components:
  - !BaseAnalyticsManager {Implementation: !AppPlatformAnalyticsImplementation "#"}
  - !AppPlatformAnalyticsImplementation {}
  - !AppPlatformCoreManager {})";

    Task<DependencyStatus> CheckAndFixDependencies() override { return FromResult(DependencyStatus::Available); }
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        if (KeepsEvent && !KeepsEvent(eventName)) return;
        std::string& line = Lines.emplace_back(eventName);
        for (const AnalyticsParameter& parameter : parameters) {
            if (!KeepsParameter || KeepsParameter(parameter.ParameterName))
                line += fmt::format(" {}={}", parameter.ParameterName, parameter.ValueText());
        }
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetConsent(bool) override {}

    /// Installed as the device's platform and analytics until the returned guard goes.
    [[nodiscard]] auto Install() {
        IAppPlatform::Installed() = this;
        IAppPlatformAnalytics::Installed() = this;
        return ScopeExit([] {
            IAppPlatform::Installed() = nullptr;
            IAppPlatformAnalytics::Installed() = nullptr;
        });
    }

    Filter KeepsEvent;
    Filter KeepsParameter;
    std::vector<std::string> Lines;
};

}  // namespace Korrin
