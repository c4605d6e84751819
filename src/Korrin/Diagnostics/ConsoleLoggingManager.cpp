#include "Korrin/Diagnostics/ConsoleLoggingManager.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ConsoleLoggingManager, ABaseServiceManager<>) {
    FIELD(MaximumConsoleEntries);
}

namespace {

std::string_view Preview(std::string_view text, size_t length) {
    return Strings::Left(text.substr(0, text.find('\n')), length);
}

}  // namespace

std::string_view ConsoleEntry::MessagePreview() const {
    return Preview(Message, MessagePreviewLength);
}

std::string_view ConsoleEntry::StackTracePreview() const {
    return Preview(StackTrace.Text(), StackTracePreviewLength);
}

bool ConsoleEntry::Matches(const ConsoleEntry& other) const {
    return LogType == other.LogType && Message == other.Message && StackTrace == other.StackTrace;
}

std::vector<ConsoleEntry> ConsoleLoggingManager::AllEntries() const {
    const std::lock_guard lock(_threadLock);
    return _allConsoleEntries ? _allConsoleEntries->ToArray() : std::vector<ConsoleEntry>();
}

void ConsoleLoggingManager::Clear() {
    const std::lock_guard lock(_threadLock);
    _countedEntries = 0;
    _counters = {};
}

void ConsoleLoggingManager::OnLoaded() {
    AServiceManager::OnLoaded();
    _allConsoleEntries.emplace(MaximumConsoleEntries);
    _listener.emplace([this](const LogEntry& entry) { EngineLogCallback(entry); });
}

void ConsoleLoggingManager::OnDestroy() {
    AServiceManager::OnDestroy();
    _listener.reset();
}

void ConsoleLoggingManager::EngineLogCallback(const LogEntry& entry) {
    const std::lock_guard lock(_threadLock);
    AdjustCounter(entry.Type, 1);
    OnEntryAdded({entry.Type, entry.Message, entry.StackTrace});
}

void ConsoleLoggingManager::OnEntryAdded(ConsoleEntry entry) {
    // The oldest entry leaves the counters as it leaves the buffer.
    if (_countedEntries > _allConsoleEntries->Capacity()) AdjustCounter(_allConsoleEntries->Front().LogType, -1);
    _allConsoleEntries->PushBack(std::move(entry));
}

void ConsoleLoggingManager::AdjustCounter(LogType type, int amount) {
    _countedEntries += amount;
    const auto counter =
        static_cast<size_t>(type == LogType::Assert || type == LogType::Exception ? LogType::Error : type);
    if (counter < _counters.size()) _counters[counter] += amount;
}

int ConsoleLoggingManager::Count(LogType type) const {
    const std::lock_guard lock(_threadLock);
    return _counters[static_cast<size_t>(type)];
}

}  // namespace Korrin
