#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Core/Exception.h"

namespace Engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
/// Whether an entry takes the stack trace that its level would give it.
enum class LogOptions { None = 0, NoStacktrace = 1 };

/// One line of the log.
struct LogEntry {
    LogType Type = LogType::Log;
    std::string Message;
    std::string Context;     ///< Describes the object that the entry is about; may be empty.
    std::string StackTrace;  ///< One line a call, innermost first; empty when the entry took none.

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

/// Where the caller is: one line a call, its function's name where the program knows it, the innermost first.
/// `skip` leaves out that many of the innermost calls besides this one.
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
/// line, which a crowd's hooks spare.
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
