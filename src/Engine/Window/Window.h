#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Math/Vector.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Application;

/// A resizable window with an OpenGL ES context, which drives an application in real time. It must outlive that.
class Window {
public:
    /// Where the system keeps this user's data for a program of that name.
    static std::filesystem::path UserDataDirectory(const std::string& programName);

    /// Shrinks to fit the display. Throws, with a sentence for the player, when there is no display or no OpenGL.
    Window(const std::string& title, Vector2Int size);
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
    Application* _application = nullptr;
    /// When the last drawn frame began and ended.
    std::pair<SteadyClock::time_point, SteadyClock::time_point> _lastDrawing;
};

}  // namespace Engine
