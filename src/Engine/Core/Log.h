#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Exception.h"

namespace Engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
/// Whether an entry takes the stack trace that its level would give it.
enum class LogOptions { None = 0, NoStacktrace = 1 };

/// Where something was written: the return addresses of the calls that led there, named only when somebody reads them,
/// since naming maps the program's symbol table and keeps it resident. Copies share the names once made.
class StackTrace {
public:
    /// The caller's calls, innermost first; `skip` leaves out that many of the innermost besides this one.
    static StackTrace Capture(int skip = 0);

    bool empty() const { return _calls.empty(); }
    /// One line a call, its function's name where the program knows it, the innermost first; empty for none. Any
    /// thread may ask.
    const std::string& Text() const;
    /// By the calls, so that two traces of the same place are equal whether or not either was named.
    bool operator==(const StackTrace& other) const { return _calls == other._calls; }

private:
    struct Names;

    std::vector<void*> _calls;
    std::shared_ptr<Names> _names;
};

/// One line of the log.
struct LogEntry {
    LogType Type = LogType::Log;
    std::string Message;
    std::string Context;          ///< Describes the object that the entry is about; may be empty.
    class StackTrace StackTrace;  ///< Empty when the entry took none.

    bool IsError() const { return Type != LogType::Warning && Type != LogType::Log; }
};

/// The log. It goes to standard error and to its listeners, and may be written from any thread.
namespace Log {

void Write(LogType type, std::string_view message, const Object* context = nullptr);
void Write(LogType type, LogOptions options, std::string_view message, const Object* context = nullptr);
void WriteException(const std::exception_ptr& exception, const Object* context = nullptr);

template <class... Args>
void Info(fmt::format_string<const Args&...> pattern, const Args&... args) {
    Write(LogType::Log, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<const Args&...> pattern, const Args&... args) {
    Write(LogType::Warning, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<const Args&...> pattern, const Args&... args) {
    Write(LogType::Error, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

/// Whether entries of that level take a stack trace when the writer does not ask for none. Errors, failed assertions
/// and warnings do at first; information does not, and an exception is described by its own type and message.
void SetStackTraceLogType(LogType type, bool capture);
bool StackTraceLogType(LogType type);

/// Where the caller is, as text at once: StackTrace::Capture(skip).Text().
std::string CaptureStackTrace(int skip = 0);

/// The log as an object, for code that is handed somewhere to write.
class Logger {
public:
    void Write(LogType type, std::string_view message, const Object* context = nullptr) const;
    bool LogEnabled = true;  ///< Off: what is written through this object is dropped.
};

/// The one that writes to this log.
Logger& DefaultLogger();

/// Errors, failed assertions and exceptions since the process began.
int ErrorCount();

/// Whether entries are printed to standard error.
void SetEcho(bool echo);
/// Whether information is printed too, when entries are; warnings and errors always are. Listeners hear every entry
/// either way.
void SetEchoInformation(bool echo);

/// Hears every entry while it exists, on the thread that wrote the entry.
class Listener {
public:
    explicit Listener(std::function<void(const LogEntry&)> callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    std::function<void(const LogEntry&)> _callback;
};

}  // namespace Log

/// Runs `action`, logs its failure instead of passing it on, and tells whether it ran to its end. `context` is turned
/// into the Object that names it only on a failure: for a class with Object as a virtual base, that reads its first
/// line, which the hooks of many components spare.
template <class Action, class Context = const Object>
bool Guarded(Action&& action, Context* context = nullptr) noexcept {
    try {
        action();
        return true;
    } catch (const OperationCanceled&) {
    } catch (...) {
        Log::WriteException(std::current_exception(), static_cast<const Object*>(context));
    }
    return false;
}

}  // namespace Engine
