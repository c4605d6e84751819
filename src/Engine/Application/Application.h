#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Signals/Signal.h"

namespace Engine {

class ContentReadAhead;

/// How one run of the engine is set up.
struct ApplicationOptions {
    std::filesystem::path ContentDirectory;  ///< Empty: no content but what Assets::AddText adds.
    /// The content folder, being read already; its owner keeps it until the application is made.
    ContentReadAhead* ContentRead = nullptr;
    std::filesystem::path SaveDirectory;
    std::optional<uint64_t> Seed;  ///< Empty: a different game every time.
    /// The date starts at a fixed day and, like real time, moves only with the frames.
    bool VirtualClock = false;
    /// Somebody is watching, in a window.
    bool Interactive = false;
};

/// One run of the engine, from construction to destruction; there is one at a time, and it leaves nothing behind.
/// Whoever makes it drives it. Everybody else uses the static functions.
class Application {
public:
    explicit Application(ApplicationOptions options);
    /// Tells the components that the application quits, then destroys tasks, scenes and assets.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Loads the first scene.
    void Launch();
    /// One frame, `seconds` of real time after the last. A driver that draws only some frames passes false for the
    /// others, which then skip the drawing phase.
    void RunFrame(double seconds, bool drawn = true);
    /// Going to the background, and coming back.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    /// True from construction until the scenes have been unloaded.
    static bool IsPlaying();
    static bool IsPaused();
    static bool IsFocused();
    static bool IsInteractive();
    static const std::string& ProductName();
    static const std::string& FirstScene();
    static const std::filesystem::path& SaveDirectory();

    /// Asks the driver to stop after this frame.
    static void RequestQuit(int exitCode = 0);
    /// The exit code, once a quit has been requested.
    static std::optional<int> QuitRequest();

    /// What the game would like of the platform; the window's driver reads it every frame.
    struct Wishes {
        int TargetFrameRate = 0;  ///< 0 or less: the display's own.
        bool RunInBackground = false;
        bool KeepScreenAwake = false;
        /// Work is spread over frames, as loading is: the driver runs them at once and draws only now and then.
        bool Loading = false;
    };
    static Wishes& Platform();
    static Signal<>& LowMemorySignal();

    static bool IsMainThread();
    /// Runs `action` on the main thread at the start of the next frame. Any thread may call it; the action must hold no
    /// Ref, Task or Delegate unless it was made on the main thread.
    static void Post(std::function<void()> action);

private:
    void Stop();
};

}  // namespace Engine
