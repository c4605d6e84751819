#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/Exception.h"
#include "Engine/Math/Vector.h"
#include "Engine/Window/DisplayWatch.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Application;

/// A resizable window with an OpenGL ES context, which drives an application in real time. It must outlive that.
class Window {
public:
    /// Thrown by Run when the display goes away under the game. The application is still whole, so that destroying
    /// it saves as a quit does.
    class DisplayLost : public Exception {
    public:
        using Exception::Exception;
    };

    /// Where the system keeps this user's data for a program of that name.
    static std::filesystem::path UserDataDirectory(const std::string& programName);
    /// Shows a message in a dialog of the system's own, for a player who started the game from a desktop and never
    /// sees its output, and returns once it is closed. It needs no window, and without a display it does nothing.
    static void ShowMessage(const std::string& title, const std::string& text);

    /// Shrinks to fit the display. Throws, with a sentence for the player, when there is no display or no OpenGL.
    Window(const std::string& title, Vector2Int size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Tells a new application its screen, and has its frames drawn here. Call it before launching.
    void Attach(Application& application);
    /// Runs frames until the application or the player quits, and gives the exit code.
    int Run();

private:
    using SteadyClock = std::chrono::steady_clock;

    /// The platform library's lifetime.
    struct Video {
        Video();
        ~Video();
    };

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandlePointerEvent(const SDL_Event& event);
    void FollowSize();
    void FollowWishes();
    void StartDrawing();
    bool IsDrawingDue(SteadyClock::time_point now) const;
    double FramePeriod() const;

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    /// Last, so that it is gone before the window closes: an exception cannot leave a destructor.
    DisplayWatch _displayWatch;
    Application* _application = nullptr;
    /// When the last drawn frame began and ended.
    std::pair<SteadyClock::time_point, SteadyClock::time_point> _lastDrawing;
};

}  // namespace Engine
