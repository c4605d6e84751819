/*
 * Keeps the crash keys and the reporting switch in one engine-local record, so that both can be
 * set before a reporter is connected. The setters update the record first and then forward to the
 * reporter, if there is one. SetReporter replays the record to a newcomer.
 */
#include "Korrin/Analytics/UniversalCrashAnalytics.h"

#include "Engine/Core/EngineLocal.h"

namespace Korrin {

namespace {

struct CrashReporting {
    OrderedMap<std::string, std::string> Keys;
    std::optional<bool> Enabled;
    Ref<ICrashReporter> Reporter;
};

EngineLocal<CrashReporting> reporting;

}  // namespace

void UniversalCrashAnalytics::SetCustomKey(const std::string& key, const std::string& value) {
    reporting->Keys[key] = value;
    if (reporting->Reporter) reporting->Reporter->SetCustomKey(key, value);
}

void UniversalCrashAnalytics::SetReportEnabled(bool state) {
    reporting->Enabled = state;
    if (reporting->Reporter) reporting->Reporter->SetCollectionEnabled(state);
}

void UniversalCrashAnalytics::SetReporter(Ref<ICrashReporter> reporter) {
    reporting->Reporter = reporter;
    if (!reporter) return;
    for (const auto& [key, value] : reporting->Keys) reporter->SetCustomKey(key, value);
    // Without a recorded choice the reporter's own setting is left alone.
    if (reporting->Enabled) reporter->SetCollectionEnabled(*reporting->Enabled);
}

const OrderedMap<std::string, std::string>& UniversalCrashAnalytics::CustomKeys() {
    return reporting->Keys;
}

}  // namespace Korrin
