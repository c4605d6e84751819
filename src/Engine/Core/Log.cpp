#include "Engine/Core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine::Log {
namespace {

struct State {
    std::recursive_mutex Mutex;  ///< A listener may write to the log.
    std::vector<const std::function<void(const LogEntry&)>*> Listeners;
    std::atomic<int> Errors = 0;
    std::atomic<bool> Echo = true;
};

State& TheLog() {
    static State state;
    return state;
}

std::string_view LabelOf(LogType type) {
    if (type == LogType::Log) return "info";
    return type == LogType::Warning ? "warning" : "error";
}

}  // namespace

void Write(LogType type, std::string_view message, const Object* context) {
    const LogEntry entry{type, std::string(message), context ? context->ToString() : ""};
    State& log = TheLog();
    if (entry.IsError()) ++log.Errors;

    const std::lock_guard lock(log.Mutex);
    if (log.Echo) {
        const std::string about = context ? fmt::format(" ({})", entry.Context) : "";
        std::fputs(fmt::format("{}: {}{}\n", LabelOf(type), message, about).c_str(), stderr);
    }
    for (size_t i = 0; i < log.Listeners.size(); ++i) (*log.Listeners[i])(entry);
}

void WriteException(const std::exception_ptr& exception, const Object* context) {
    Write(LogType::Exception, DescribeException(exception), context);
}

int ErrorCount() {
    return TheLog().Errors;
}

void SetEcho(bool echo) {
    TheLog().Echo = echo;
}

Listener::Listener(std::function<void(const LogEntry&)> callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheLog().Mutex);
    TheLog().Listeners.push_back(&_callback);
}

Listener::~Listener() {
    const std::lock_guard lock(TheLog().Mutex);
    std::erase(TheLog().Listeners, &_callback);
}

}  // namespace Engine::Log
