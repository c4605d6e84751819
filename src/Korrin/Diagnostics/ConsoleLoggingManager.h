#pragma once

#include <mutex>

#include "Engine/Core/Log.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/DataStructures/CircularBuffer.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// One message of the log.
struct ConsoleEntry {
    static constexpr size_t MessagePreviewLength = 180;
    static constexpr size_t StackTracePreviewLength = 120;

    /// The beginning of the first line, as a view into the entry.
    std::string_view MessagePreview() const;
    std::string_view StackTracePreview() const;
    /// Equal but for the count.
    bool Matches(const ConsoleEntry& other) const;

    Engine::LogType LogType = Engine::LogType::Error;
    std::string Message;
    Engine::StackTrace StackTrace;  ///< As the log took it; named when first read.
    int Count = 1;
};

/// Keeps the latest messages of the log for debug views. Any thread may read and clear it.
class ConsoleLoggingManager final : public AServiceManager<ConsoleLoggingManager> {
    REFLECTED(ConsoleLoggingManager);

public:
    // The ring that holds the entries, and what readers see of one, under the names debug views know them by.
    template <class T>
    using CircularBuffer = Korrin::CircularBuffer<T>;
    template <class T>
    using IReadOnlyList = Korrin::IReadOnlyList<T>;

    /// A copy, oldest first, with what came before the last Clear too.
    std::vector<ConsoleEntry> AllEntries() const;

    // Of the entries that are still held and came after the last Clear.
    int ErrorCount() const { return Count(LogType::Error); }
    int WarningCount() const { return Count(LogType::Warning); }
    int InfoCount() const { return Count(LogType::Log); }
    void Clear();

    int MaximumConsoleEntries = 1000;

private:
    void OnLoaded() override;
    void OnDestroy() override;
    void EngineLogCallback(const LogEntry& entry);
    /// Under the lock.
    void OnEntryAdded(ConsoleEntry entry);
    void AdjustCounter(LogType type, int amount);
    int Count(LogType type) const;

    mutable std::mutex _threadLock;
    std::optional<CircularBuffer<ConsoleEntry>> _allConsoleEntries;
    int _countedEntries = 0;  ///< So many of the newest are in the counters.
    std::array<int, 4> _counters{};
    std::optional<Log::Listener> _listener;
};

}  // namespace Korrin
