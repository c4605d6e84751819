#pragma once

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Enum.h"
#include "Korrin/Prelude.h"

// The log's build switches. A shipped build keeps errors and warnings and leaves the information levels out. Their
// calls are macros, so that one which is switched off evaluates nothing, or functions whose body is left out. Set one
// with a compile definition, such as -DKORRIN_VERBOSE=1 (the project's prefix keeps these global macros apart from
// any library's); the code reads them as the constants below.
#ifndef KORRIN_VERBOSE
#define KORRIN_VERBOSE 0
#endif
#ifndef KORRIN_VERBOSE_EXTRA
#define KORRIN_VERBOSE_EXTRA 0
#endif
#ifndef KORRIN_SHOW_WARNING_LOGS
#define KORRIN_SHOW_WARNING_LOGS 1
#endif
#ifndef KORRIN_SHOW_ERROR_LOGS
#define KORRIN_SHOW_ERROR_LOGS 1
#endif
#ifndef KORRIN_ASSERTIONS
#define KORRIN_ASSERTIONS 0
#endif

namespace Korrin {

/// Keeps LogInfo.
inline constexpr bool VERBOSE_EXTRA = KORRIN_VERBOSE_EXTRA != 0;
/// Keeps Log and LogFormat.
inline constexpr bool VERBOSE = KORRIN_VERBOSE != 0;
/// Keeps LogWarning and LogWarningFormat.
inline constexpr bool SHOW_WARNING_LOGS = KORRIN_SHOW_WARNING_LOGS != 0;
/// Keeps LogError and LogErrorFormat.
inline constexpr bool SHOW_ERROR_LOGS = KORRIN_SHOW_ERROR_LOGS != 0;

/// Logs a single value, written the same in every culture.
namespace DebugLite {

/// A missing value reads "Null"; a number is written with a decimal point and an enumerator by its name.
template <class T>
std::string GetString(const T& message) {
    if constexpr (std::is_null_pointer_v<T>) {
        return "Null";
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* text = message;
        return text ? std::string(text) : "Null";
    } else if constexpr (std::is_enum_v<T>) {
        return EnumName(message);
    } else if constexpr (requires { message->ToString(); }) {
        return message ? message->ToString() : "Null";
    } else if constexpr (requires { message.ToString(); }) {
        return message.ToString();
    } else {
        return fmt::to_string(message);
    }
}

}  // namespace DebugLite

/// The log front of the framework and the game, for any thread. A message opens with its writer's name in square
/// brackets. The plain forms write their text as it stands; the Format forms take fmt patterns.
namespace Debug {

/// Information, which a shipped build leaves out. A costly message goes through DEBUG_LOG_INFO or DEBUG_LOG, which
/// do not build it either.
template <bool Kept = VERBOSE>
void Log(std::string_view message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Log, message, context);
}
/// The same entry as Log, under the finer switch.
template <bool Kept = VERBOSE_EXTRA>
void LogInfo(std::string_view message, const Object* context = nullptr) {
    Log<Kept>(message, context);
}
template <bool Kept = VERBOSE, class... Args>
void LogFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Log::Write(LogType::Log, fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}
template <bool Kept = VERBOSE, class... Args>
void LogFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Log::Write(LogType::Log, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

/// Left out, arguments and all, where SHOW_ERROR_LOGS is off.
template <bool Kept = SHOW_ERROR_LOGS>
void LogError(std::string_view message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Error, message, context);
}
/// Left out where SHOW_WARNING_LOGS is off.
template <bool Kept = SHOW_WARNING_LOGS>
void LogWarning(std::string_view message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Warning, message, context);
}
/// Any other value as its text, as DebugLite writes it; the plain forms above take text as it stands.
template <bool Kept = VERBOSE, class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void Log(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Log, DebugLite::GetString(message), context);
}
template <bool Kept = VERBOSE_EXTRA, class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void LogInfo(const T& message, const Object* context = nullptr) {
    Log<Kept>(message, context);
}
template <bool Kept = SHOW_ERROR_LOGS, class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void LogError(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Error, DebugLite::GetString(message), context);
}
template <bool Kept = SHOW_WARNING_LOGS, class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void LogWarning(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Warning, DebugLite::GetString(message), context);
}
/// In a catch block: `Debug::LogException(std::current_exception());`
void LogException(const std::exception_ptr& exception, const Object* context = nullptr);
bool IsDebugBuild();

/// A formatted entry at any level, with or without its stack trace; under VERBOSE like the other LogFormat forms.
/// DEBUG_LOG_FORMAT does not work out the arguments either.
template <bool Kept = VERBOSE, class... Args>
void LogFormat(LogType logType, LogOptions logOptions, const Object* context,
               fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Log::Write(logType, logOptions, fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}

/// Checks that only a build with assertions makes; DEBUG_ASSERT leaves out the condition itself as well.
template <bool Kept = KORRIN_ASSERTIONS != 0>
void Assert(bool condition, std::string_view message = {}) {
    if constexpr (Kept) {
        if (!condition)
            Log::Write(LogType::Assert,
                       message.empty() ? "Assertion failed" : fmt::format("Assertion failed. {}", message));
    }
}
template <bool Kept = KORRIN_ASSERTIONS != 0, class Arg, class... Args>
void Assert(bool condition, fmt::format_string<const Arg&, const Args&...> pattern, const Arg& arg,
            const Args&... args) {
    if constexpr (Kept) {
        if (!condition) Assert<true>(false, fmt::vformat(pattern, fmt::make_format_args(arg, args...)));
    }
}

// The engine's own developer tools, under the same names.
inline bool DeveloperConsoleVisible() {
    return DebugDraw::DeveloperConsoleVisible();
}
inline void SetDeveloperConsoleVisible(bool visible) {
    DebugDraw::SetDeveloperConsoleVisible(visible);
}
inline void ClearDeveloperConsole() {
    DebugDraw::ClearDeveloperConsole();
}
inline void Break() {
    DebugDraw::Break();
}
inline void DebugBreak() {
    DebugDraw::Break();
}
inline void DrawLine(Vector3 start, Vector3 end, Color color = Color::WHITE, float duration = 0,
                     bool depthTest = true) {
    DebugDraw::DrawLine(start, end, color, duration, depthTest);
}
inline void DrawRay(Vector3 start, Vector3 direction, Color color = Color::WHITE, float duration = 0,
                    bool depthTest = true) {
    DebugDraw::DrawRay(start, direction, color, duration, depthTest);
}
inline Log::Logger& Logger() {
    return Log::DefaultLogger();
}

template <bool Kept = SHOW_ERROR_LOGS, class... Args>
void LogErrorFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) LogError<true>(fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}

template <bool Kept = SHOW_ERROR_LOGS, class... Args>
void LogErrorFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) LogError<true>(fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <bool Kept = SHOW_WARNING_LOGS, class... Args>
void LogWarningFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) LogWarning<true>(fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}

template <bool Kept = SHOW_WARNING_LOGS, class... Args>
void LogWarningFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) LogWarning<true>(fmt::vformat(pattern, fmt::make_format_args(args...)));
}

}  // namespace Debug

namespace DebugLite {

// Expected conditions that happen often: their entries take no stack trace. The information levels are kept only
// when their switch is on (their arguments are still worked out: a costly message goes through DEBUG_LOG); a caller
// may also name the switch itself, `Log<true>(...)`.

template <bool Kept = VERBOSE_EXTRA, class T>
void LogInfo(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) ::Engine::Log::Write(LogType::Log, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = VERBOSE, class T>
void Log(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) ::Engine::Log::Write(LogType::Log, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = VERBOSE, class... Args>
void LogFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Log, LogOptions::NoStacktrace, context, pattern, args...);
}

template <bool Kept = VERBOSE, class... Args>
void LogFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Log, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

template <bool Kept = SHOW_ERROR_LOGS, class T>
void LogError(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Error, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = SHOW_WARNING_LOGS, class T>
void LogWarning(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) Log::Write(LogType::Warning, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = SHOW_ERROR_LOGS, class... Args>
void LogErrorFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Error, LogOptions::NoStacktrace, context, pattern, args...);
}

template <bool Kept = SHOW_ERROR_LOGS, class... Args>
void LogErrorFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Error, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

template <bool Kept = SHOW_WARNING_LOGS, class... Args>
void LogWarningFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Warning, LogOptions::NoStacktrace, context, pattern, args...);
}

template <bool Kept = SHOW_WARNING_LOGS, class... Args>
void LogWarningFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat<true>(LogType::Warning, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

}  // namespace DebugLite

}  // namespace Korrin

#define DEBUG_LOG(...) (::Korrin::VERBOSE ? ::Engine::Log::Info(__VA_ARGS__) : void())
#define DEBUG_LOG_FORMAT(logType, logOptions, context, ...) \
    (::Korrin::VERBOSE ? ::Korrin::Debug::LogFormat<true>(logType, logOptions, context, __VA_ARGS__) : void())
#define DEBUG_LOG_INFO(...) (::Korrin::VERBOSE_EXTRA ? ::Engine::Log::Info(__VA_ARGS__) : void())
#define DEBUG_ASSERT(condition, ...)                                                                           \
    (KORRIN_ASSERTIONS != 0 && !(condition)                                                                    \
         ? ::Engine::Log::Write(::Engine::LogType::Assert,                                                     \
                                "Assertion failed: " #condition __VA_OPT__(". " + ::fmt::format(__VA_ARGS__))) \
         : void())
