/*
 * Registers one object in three roles and funnels the analytics, consent and crash keys it is
 * given into Record, which appends them to a journal as JSON lines. Sharing the object means that
 * the roles also share the journal and its single warning.
 */
#include "App/StandIns/LocalAppPlatform.h"

#include "App/StandIns/StandInFile.h"
#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"

namespace App {

using namespace Korrin;

namespace {

constexpr StandInFile JOURNAL{LocalAppPlatform::FILE_NAME, "local analytics'"};

}  // namespace

void LocalAppPlatform::Install() {
    const auto platform = New<LocalAppPlatform>();
    IAppPlatform::Installed() = platform;
    IAppPlatformAnalytics::Installed() = platform;
    UniversalCrashAnalytics::SetReporter(platform);
}

Task<DependencyStatus> LocalAppPlatform::CheckAndFixDependencies() {
    co_await NextFrame();
    // Read after the wait, so a change made during that frame still counts.
    co_return Status;
}

void LocalAppPlatform::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    const auto toJson = []<class T>(const T& value) -> Json {
        // An empty value and a nested parameter set both become null; what the nested set holds is
        // not written.
        if constexpr (std::is_same_v<T, AnalyticsParameters> || std::is_same_v<T, std::monostate>) {
            return nullptr;
        } else {
            return value;
        }
    };
    Json values = Json::MakeObject();
    for (const auto& [name, value] : parameters) values.Set(name, std::visit(toJson, value));
    Record("event", eventName, std::move(values));
}

void LocalAppPlatform::SetUserProperty(const std::string& propertyName, const std::string& value) {
    Record("property", propertyName, value);
}

void LocalAppPlatform::Record(std::string_view kind, std::string_view name, Json value) {
    if (Application::SaveDirectory().empty()) return;
    Json line = Json::MakeObject();
    line.Set("time", Clock::UtcNow().ToIsoString());
    // The kind is itself the key: a user id of "u1" gives "user": "id" and "value": "u1" beside
    // the time.
    line.Set(kind, name);
    line.Set("value", std::move(value));

    try {
        const std::filesystem::path file = JOURNAL.Path();
        // The size is checked before the append, so a file one byte short of 524288 still takes a
        // whole line and is moved only at the next record.
        if (Files::Exists(file) && std::filesystem::file_size(file) >= MAX_FILE_SIZE) {
            Files::Move(file, Application::SaveDirectory() / OLDER_FILE_NAME);
        }
        JOURNAL.Append(line);
    } catch (const std::filesystem::filesystem_error& error) {
        if (!std::exchange(_warned, true)) Log::Warning("Analytics are being dropped: {}", error.what());
    }
}

}  // namespace App
