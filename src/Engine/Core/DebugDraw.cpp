/*
 * Holds the debug lines and the console's visibility in one static State, guarded by its mutex.
 * DrawLine stamps each line with the time it expires, and Lines removes expired ones before it
 * hands out a copy. Apart from that, only ClearDeveloperConsole shortens the list.
 */
#include "Engine/Core/DebugDraw.h"

#include <csignal>
#include <fstream>
#include <mutex>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Time/Time.h"

namespace Engine::DebugDraw {
namespace {

struct State {
    std::mutex Mutex;
    std::vector<Line> Lines;
    bool Visible = true;
};

State& TheState() {
    static State state;
    return state;
}

// Linux gives the tracing process as TracerPid, 0 when there is none. If the file cannot be read,
// the answer is false.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("TracerPid:")) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    State& state = TheState();
    const std::lock_guard lock(state.Mutex);
    state.Lines.push_back({start, end, color, depthTest, Time::UnscaledTime() + std::max(duration, 0.0f)});
}

void DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

std::vector<Line> Lines() {
    State& state = TheState();
    const std::lock_guard lock(state.Mutex);
    const double now = Time::UnscaledTime();
    // The comparison is strict: a line drawn at 3.0 with no duration is still returned while the
    // clock reads 3.0, and goes at the first later reading.
    std::erase_if(state.Lines, [now](const Line& line) { return line.Until < now; });
    return state.Lines;
}

bool DeveloperConsoleVisible() {
    const std::lock_guard lock(TheState().Mutex);
    return TheState().Visible;
}

void SetDeveloperConsoleVisible(bool visible) {
    {
        const std::lock_guard lock(TheState().Mutex);
        TheState().Visible = visible;
    }
    // The mutex is released by now, so the log is not called under it.
    Log::SetEcho(visible);
}

void ClearDeveloperConsole() {
    const std::lock_guard lock(TheState().Mutex);
    TheState().Lines.clear();
}

void Break() {
    // Without a debugger the trap would end the program.
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace Engine::DebugDraw
