#pragma once

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/Log.h"
#include "Korrin/Prelude.h"

// The levels that a shipped build leaves out. Their calls are macros, so that one which is switched off evaluates
// nothing, or DebugLite's functions, whose body is left out. Switch one on with a compile definition, such as
// -DKORRIN_VERBOSE=1 (the project's prefix keeps these global names apart from any library's).
#ifndef KORRIN_VERBOSE
#define KORRIN_VERBOSE 0
#endif
#ifndef KORRIN_VERBOSE_EXTRA
#define KORRIN_VERBOSE_EXTRA 0
#endif
#ifndef KORRIN_ASSERTIONS
#define KORRIN_ASSERTIONS 0
#endif

namespace Korrin {

/// The log front of the framework and the game, for any thread. A message opens with its writer's name in square
/// brackets. The plain forms write their text as it stands; the Format forms take fmt patterns.
namespace Debug {

void LogError(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
/// In a catch block: `Debug::LogException(std::current_exception());`
void LogException(const std::exception_ptr& exception, const Object* context = nullptr);
bool IsDebugBuild();

/// A formatted entry at any level, with or without its stack trace. A shipped build writes it only through
/// DEBUG_LOG_FORMAT, which leaves the call out unless KORRIN_VERBOSE is set.
template <class... Args>
void LogFormat(LogType logType, LogOptions logOptions, const Object* context,
               fmt::format_string<const Args&...> pattern, const Args&... args) {
    Log::Write(logType, logOptions, fmt::vformat(pattern, fmt::make_format_args(args...)), context);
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

template <class... Args>
void LogErrorFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    LogError(fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}

template <class... Args>
void LogErrorFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    LogError(fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarningFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    LogWarning(fmt::vformat(pattern, fmt::make_format_args(args...)), context);
}

template <class... Args>
void LogWarningFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    LogWarning(fmt::vformat(pattern, fmt::make_format_args(args...)));
}

}  // namespace Debug

/// Logs a single value, written the same in every culture.
namespace DebugLite {

template <class T>
std::string GetString(const T& message) {
    if constexpr (std::is_null_pointer_v<T>) {
        return "Null";
    } else if constexpr (requires { message->ToString(); }) {
        return message ? message->ToString() : "Null";
    } else {
        return fmt::to_string(message);
    }
}

// Expected conditions that happen often: their entries take no stack trace. The information levels are kept only
// when their switch is on (their arguments are still worked out: a costly message goes through DEBUG_LOG); a caller
// may also name the switch itself, `Log<true>(...)`.

template <bool Kept = KORRIN_VERBOSE_EXTRA != 0, class T>
void LogInfo(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) ::Engine::Log::Write(LogType::Log, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = KORRIN_VERBOSE != 0, class T>
void Log(const T& message, const Object* context = nullptr) {
    if constexpr (Kept) ::Engine::Log::Write(LogType::Log, LogOptions::NoStacktrace, GetString(message), context);
}

template <bool Kept = KORRIN_VERBOSE != 0, class... Args>
void LogFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat(LogType::Log, LogOptions::NoStacktrace, context, pattern, args...);
}

template <bool Kept = KORRIN_VERBOSE != 0, class... Args>
void LogFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    if constexpr (Kept) Debug::LogFormat(LogType::Log, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

template <class T>
void LogError(const T& message, const Object* context = nullptr) {
    Log::Write(LogType::Error, LogOptions::NoStacktrace, GetString(message), context);
}

template <class T>
void LogWarning(const T& message, const Object* context = nullptr) {
    Log::Write(LogType::Warning, LogOptions::NoStacktrace, GetString(message), context);
}

template <class... Args>
void LogErrorFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    Debug::LogFormat(LogType::Error, LogOptions::NoStacktrace, context, pattern, args...);
}

template <class... Args>
void LogErrorFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    Debug::LogFormat(LogType::Error, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

template <class... Args>
void LogWarningFormat(const Object* context, fmt::format_string<const Args&...> pattern, const Args&... args) {
    Debug::LogFormat(LogType::Warning, LogOptions::NoStacktrace, context, pattern, args...);
}

template <class... Args>
void LogWarningFormat(fmt::format_string<const Args&...> pattern, const Args&... args) {
    Debug::LogFormat(LogType::Warning, LogOptions::NoStacktrace, nullptr, pattern, args...);
}

}  // namespace DebugLite

}  // namespace Korrin

#define DEBUG_LOG(...) (KORRIN_VERBOSE ? ::Engine::Log::Info(__VA_ARGS__) : void())
#define DEBUG_LOG_FORMAT(logType, logOptions, context, ...) \
    (KORRIN_VERBOSE ? ::Korrin::Debug::LogFormat(logType, logOptions, context, __VA_ARGS__) : void())
#define DEBUG_LOG_INFO(...) (KORRIN_VERBOSE_EXTRA ? ::Engine::Log::Info(__VA_ARGS__) : void())
#define DEBUG_ASSERT(condition, ...)                                                                           \
    (KORRIN_ASSERTIONS != 0 && !(condition)                                                                    \
         ? ::Engine::Log::Write(::Engine::LogType::Assert,                                                     \
                                "Assertion failed: " #condition __VA_OPT__(". " + ::fmt::format(__VA_ARGS__))) \
         : void())
