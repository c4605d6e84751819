#include "Korrin/Diagnostics/ConsoleLoggingManager.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Debugging::inline Diagnostics {

REFLECT(ConsoleLoggingManager, ABaseServiceManager<>) {
    FIELD(MaximumConsoleEntries);
}

namespace {

/// The text before the first line feed (a carriage return stays in it), cut to so many UTF-16 code units; a
/// character is never split.
std::string Preview(std::string_view text, size_t length) {
    text = text.substr(0, text.find('\n'));
    size_t units = 0;
    for (size_t end = 0; end < text.size(); ++end) {
        const auto byte = static_cast<unsigned char>(text[end]);
        if ((byte & 0xC0) == 0x80) continue;
        // A character beyond the first plane takes two code units.
        units += byte >= 0xF0 ? 2 : 1;
        if (units > length) return std::string(text.substr(0, end));
    }
    return std::string(text);
}

const std::string& CachedPreview(std::optional<std::string>& cache, std::string_view text, size_t length) {
    static const std::string NONE;
    if (cache) return *cache;
    // Nothing is kept for an empty text, so a later read looks again.
    if (text.empty()) return NONE;
    return cache.emplace(Preview(text, length));
}

}  // namespace

ConsoleEntry::ConsoleEntry(const ConsoleEntry& other)
    : Count(other.Count), LogType(other.LogType), Message(other.Message), StackTrace(other.StackTrace) {}

ConsoleEntry::ConsoleEntry(ConsoleEntry&& other) noexcept
    : Count(other.Count),
      LogType(other.LogType),
      Message(std::move(other.Message)),
      StackTrace(std::move(other.StackTrace)) {}

ConsoleEntry& ConsoleEntry::operator=(ConsoleEntry&& other) noexcept {
    Count = other.Count;
    LogType = other.LogType;
    Message = std::move(other.Message);
    StackTrace = std::move(other.StackTrace);
    _messagePreview.reset();
    _stackTracePreview.reset();
    return *this;
}

ConsoleEntry& ConsoleEntry::operator=(const ConsoleEntry& other) {
    if (&other == this) return *this;
    Count = other.Count;
    LogType = other.LogType;
    Message = other.Message;
    StackTrace = other.StackTrace;
    _messagePreview.reset();
    _stackTracePreview.reset();
    return *this;
}

const std::string& ConsoleEntry::MessagePreview() const {
    return CachedPreview(_messagePreview, Message, MessagePreviewLength);
}

const std::string& ConsoleEntry::StackTracePreview() const {
    return CachedPreview(_stackTracePreview, StackTrace.empty() ? "" : StackTrace.Text(), StackTracePreviewLength);
}

bool ConsoleEntry::Matches(const ConsoleEntry& other) const {
    if (&other == this) return true;
    return Message == other.Message && StackTrace == other.StackTrace && LogType == other.LogType;
}

ConsoleLoggingManager::CircularBuffer<ConsoleEntry> ConsoleLoggingManager::AllEntries() const {
    const std::lock_guard lock(_threadLock);
    // A console whose buffer could not be made holds nothing; a buffer of one slot reads as empty all the same.
    return _allConsoleEntries ? *_allConsoleEntries : CircularBuffer<ConsoleEntry>(1);
}

int ConsoleLoggingManager::ErrorCount() const {
    const std::lock_guard lock(_threadLock);
    return _errorCount;
}

int ConsoleLoggingManager::WarningCount() const {
    const std::lock_guard lock(_threadLock);
    return _warningCount;
}

int ConsoleLoggingManager::InfoCount() const {
    const std::lock_guard lock(_threadLock);
    return _infoCount;
}

void ConsoleLoggingManager::Clear() {
    const std::lock_guard lock(_threadLock);
    if (_consoleEntries) {
        _consoleEntries->Clear();
    } else {
        // The buffer is made before the console turns to it: a capacity that cannot be made leaves the console
        // counting as it did, where the next message would otherwise go to a buffer that does not exist.
        _consoleEntries.emplace(MaximumConsoleEntries);
    }
    _hasCleared = true;
    _errorCount = _warningCount = _infoCount = 0;
}

void ConsoleLoggingManager::OnLoaded() {
    AServiceManager::OnLoaded();
    // The buffer comes before the subscription, so that a message from another thread always finds it.
    _allConsoleEntries.emplace(MaximumConsoleEntries);
    _listener.emplace(
        [this](const LogEntry& entry) { EngineLogCallback(entry.Message, entry.StackTrace, entry.Type); });
}

void ConsoleLoggingManager::OnDestroy() {
    AServiceManager::OnDestroy();
    _listener.reset();
    const std::lock_guard lock(_threadLock);
    _consoleEntries.reset();
    _allConsoleEntries.reset();
}

void ConsoleLoggingManager::EngineLogCallback(const std::string& message, const Engine::StackTrace& stackTrace,
                                              LogType type) {
    const std::lock_guard lock(_threadLock);
    AdjustCounter(type, 1);
    ConsoleEntry entry;
    entry.Message = message;
    entry.StackTrace = stackTrace;
    entry.LogType = type;
    OnEntryAdded(std::move(entry));
}

void ConsoleLoggingManager::OnEntryAdded(ConsoleEntry entry) {
    // The counted buffer's oldest entry leaves the counters as it leaves the buffer.
    if (_hasCleared) {
        if (_consoleEntries->IsFull()) {
            AdjustCounter(_consoleEntries->Front().LogType, -1);
            _consoleEntries->PopFront();
        }
        _consoleEntries->PushBack(entry);
    } else if (_allConsoleEntries->IsFull()) {
        AdjustCounter(_allConsoleEntries->Front().LogType, -1);
        _allConsoleEntries->PopFront();
    }
    _allConsoleEntries->PushBack(std::move(entry));
}

void ConsoleLoggingManager::AdjustCounter(LogType type, int amount) {
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: _errorCount += amount; break;
        case LogType::Warning: _warningCount += amount; break;
        case LogType::Log: _infoCount += amount; break;
    }
}

}  // namespace Korrin::inline Debugging::inline Diagnostics
