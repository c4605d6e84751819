#pragma once

#include <filesystem>

#include "Engine/Json/Json.h"
#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"

namespace App {

/// Stands in for the app platform. Analytics and crash keys go to a file beside the saves, one JSON object a line;
/// nothing leaves the machine. A full file is set aside in place of the one before it.
class LocalAppPlatform final : public Korrin::IAppPlatform,
                               public Korrin::IAppPlatformAnalytics,
                               public Korrin::ICrashReporter {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view OLDER_FILE_NAME = "analytics.1.jsonl";
    static constexpr uintmax_t MAX_FILE_SIZE = 512 * 1024;

    static void Install();

    Engine::Task<Korrin::DependencyStatus> CheckAndFixDependencies() override;

    void LogEvent(const std::string& eventName, const Korrin::AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserId(const std::string& userId) override { Record("user", "id", userId); }
    void SetConsent(bool granted) override { Record("consent", "storage", granted); }

    void SetCustomKey(const std::string& key, const std::string& value) override { Record("crash_key", key, value); }
    void SetCollectionEnabled(bool enabled) override { Record("consent", "crash_reports", enabled); }

    /// What the check will answer; set another to see the game start without analytics.
    Korrin::DependencyStatus Status = Korrin::DependencyStatus::Available;

private:
    void Record(std::string_view kind, std::string_view name, Engine::Json value);

    bool _warned = false;
};

}  // namespace App
