#pragma once

#include <mutex>

#include "Engine/Core/Log.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/DataStructures/CircularBuffer.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Debugging::inline Diagnostics {

/// One message of the log.
class ConsoleEntry {
public:
    static constexpr size_t MessagePreviewLength = 180;     ///< In UTF-16 code units, as the panel measures text.
    static constexpr size_t StackTracePreviewLength = 120;  ///< In UTF-16 code units.

    ConsoleEntry() = default;
    /// Takes the message, not the previews: a copy works them out again when it is asked.
    ConsoleEntry(const ConsoleEntry& other);
    ConsoleEntry(ConsoleEntry&& other) noexcept;
    ConsoleEntry& operator=(const ConsoleEntry& other);
    ConsoleEntry& operator=(ConsoleEntry&& other) noexcept;

    /// The beginning of the first line, worked out when first asked for.
    const std::string& MessagePreview() const;
    const std::string& StackTracePreview() const;
    /// Equal but for the count.
    bool Matches(const ConsoleEntry& other) const;

    int Count = 1;  ///< Repeated messages are not collapsed, so this stays 1.
    Engine::LogType LogType = Engine::LogType::Error;
    std::string Message;
    Engine::StackTrace StackTrace;  ///< As the log took it; named when first read.

private:
    mutable std::optional<std::string> _messagePreview;
    mutable std::optional<std::string> _stackTracePreview;
};

/// Keeps the latest messages of the log for debug views. Any thread may log into it, read it and clear it.
class ConsoleLoggingManager final : public AServiceManager<ConsoleLoggingManager> {
    REFLECTED(ConsoleLoggingManager);

public:
    // The ring that holds the entries, and what readers see of one, under the names debug views know them by.
    template <class T>
    using CircularBuffer = Korrin::CircularBuffer<T>;
    template <class T>
    using IReadOnlyList = Korrin::IReadOnlyList<T>;

    /// Every message received, oldest first, those before the last Clear too. A copy taken under the lock, since
    /// other threads go on logging while a view reads it.
    CircularBuffer<ConsoleEntry> AllEntries() const;

    // Of the entries in the counted buffer: every entry until the first Clear, those since the last Clear after it.
    int ErrorCount() const;  ///< Errors, asserts and exceptions.
    int WarningCount() const;
    int InfoCount() const;
    /// Starts a new counted window; AllEntries keeps what it holds.
    void Clear();

    int MaximumConsoleEntries = 1000;  ///< The capacity of each buffer.

private:
    void OnLoaded() override;
    void OnDestroy() override;
    /// On the thread that logged.
    void EngineLogCallback(const std::string& message, const Engine::StackTrace& stackTrace, LogType type);
    /// Under the lock.
    void OnEntryAdded(ConsoleEntry entry);
    void AdjustCounter(LogType type, int amount);

    int _errorCount = 0;
    int _warningCount = 0;
    int _infoCount = 0;
    bool _hasCleared = false;
    std::optional<CircularBuffer<ConsoleEntry>> _allConsoleEntries;
    std::optional<CircularBuffer<ConsoleEntry>> _consoleEntries;  ///< Made by the first Clear.
    mutable std::mutex _threadLock;
    std::optional<Log::Listener> _listener;
};

}  // namespace Korrin::inline Debugging::inline Diagnostics
