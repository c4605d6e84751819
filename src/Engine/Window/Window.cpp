#include "Engine/Window/Window.h"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <thread>

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Window/DisplayWatch.h"

namespace Engine {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr Vector2Int SMALLEST_SIZE{180, 320};
constexpr int USUAL_REFRESH_RATE = 60;
constexpr double BACKGROUND_FRAME_PERIOD = 0.1;
/// While the game loads, drawing takes at most a quarter of the time...
constexpr int LOADING_TIME_PER_DRAWING_TIME = 3;
/// ...and the loading screen still moves 4 times a second, however slowly it draws.
constexpr std::chrono::steady_clock::duration LONGEST_LOADING_GAP = std::chrono::milliseconds(250);
/// The rest is left for the title bar.
constexpr float USABLE_DISPLAY_SHARE = 0.94f;

/// With no display the library settles for a driver that shows nothing, which only a test asks for.
bool FellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

Vector2Int FittedToDisplay(Vector2Int size) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || (size.x <= usable.w && size.y <= usable.h)) return size;
    const Vector2 room = Vector2(usable.w, usable.h) * USABLE_DISPLAY_SHARE / Vector2(size);
    return Vector2(size) * std::min(room.x, room.y);
}

SDL_Window* OpenWindow(const std::string& title, Vector2Int size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

std::optional<Key> KeyOf(const SDL_Keysym& key) {
    const bool control = key.mod & KMOD_CTRL;
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_c: return control ? std::optional(Key::Copy) : std::nullopt;
        case SDLK_v: return control ? std::optional(Key::Paste) : std::nullopt;
        default: return std::nullopt;
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyOf(event.keysym);
    if (!key || (event.repeat && key == Key::Back)) return;
    event.state == SDL_PRESSED ? Input::Driver::PressKey(*key) : Input::Driver::ReleaseKey(*key);
}

/// Keeps clear of the mouse's finger.
int FingerOf(const SDL_TouchFingerEvent& event) {
    return Input::MOUSE_FINGER + 1 + static_cast<int>(event.fingerId & 0xFF'FFFF);
}

}  // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // OpenGL ES through EGL, as on a phone. Through GLX a missing driver is an X error, which ends the program
    // before it can say why.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Without this folder there can be no Wayland, and looking for it prints a complaint of its own.
    if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && !FellBackToNoDisplay()) return;
    SDL_Quit();
    throw Exception("There is no display to open a window on.");
}

Window::Video::~Video() {
    if (!DisplayWatch::IsLost()) SDL_Quit();
}

void Window::ShowMessage(const std::string& title, const std::string& text) {
    // The library would look for a display of every kind, and a helper program of one kind complains of no display.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        Log::Warning("[Window] The message could not be shown in a dialog: {}", SDL_GetError());
}

std::filesystem::path Window::UserDataDirectory(const std::string& programName) {
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", programName.c_str()), &SDL_free);
    if (!path) {
        throw Exception("The game cannot start, because there is no folder where it may keep your progress.\n({})",
                        SDL_GetError());
    }
    return std::filesystem::path(path.get()).parent_path();
}

Window::Window(const std::string& title, Vector2Int size)
    : _window(OpenWindow(title, FittedToDisplay(size)), &SDL_DestroyWindow),
      _context(_window ? SDL_GL_CreateContext(_window.get()) : nullptr, &SDL_GL_DeleteContext),
      _displayWatch(_window.get()) {
    if (!_context) throw Exception("The graphics driver does not offer OpenGL ES 3.0 ({}).", SDL_GetError());
    SDL_SetWindowMinimumSize(_window.get(), SMALLEST_SIZE.x, SMALLEST_SIZE.y);
    SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
    // Closing them would talk to a display that is no longer there. The system takes them back as the program ends.
    if (!DisplayWatch::IsLost()) return;
    _context.release();
    _window.release();
}

void Window::Attach(Application& application) {
    _application = &application;
    FollowSize();
    StartDrawing();
}

int Window::Run() {
    auto lastFrame = SteadyClock::now();
    auto due = lastFrame;
    while (true) {
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
        // A loss found during the last frame, before a swap or by a call whose failure the frame logged, ends it here.
        if (DisplayWatch::IsLost()) throw DisplayLost("The display went away");
        if (const std::optional<int> exitCode = Application::QuitRequest()) return *exitCode;
        FollowWishes();
        if (Application::IsPaused() && !Application::Platform().RunInBackground) {
            SDL_WaitEvent(nullptr);
            lastFrame = SteadyClock::now();
            continue;
        }

        const auto now = SteadyClock::now();
        const bool drawn = IsDrawingDue(now);
        _application->RunFrame(Seconds(now - std::exchange(lastFrame, now)).count(), drawn);
        const auto end = SteadyClock::now();
        if (drawn) _lastDrawing = {now, end};
        if (Application::Platform().Loading) {
            due = end;
            continue;
        }
        // A late frame is not made up for: the next is simply due at once.
        due = std::max(due + std::chrono::duration_cast<SteadyClock::duration>(Seconds(FramePeriod())), end);
        std::this_thread::sleep_until(due);
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::RequestQuit();
        case SDL_APP_LOWMEMORY: return void(Guarded([] { Application::LowMemorySignal().Dispatch(); }));
        case SDL_WINDOWEVENT: return HandleWindowEvent(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::Driver::TypeText(event.text.text);
        case SDL_MOUSEWHEEL: return Input::Driver::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
        default: return HandlePointerEvent(event);
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FollowSize();
        case SDL_WINDOWEVENT_LEAVE: return Input::Driver::LeaveWindow();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return _application->SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::Driver::CancelTouches(); return _application->SetFocused(false);
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            Input::Driver::CancelTouches();
            Graphics::DrawEveryFrame(nullptr);
            return _application->SetPaused(true);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: StartDrawing(); return _application->SetPaused(false);
    }
}

void Window::HandlePointerEvent(const SDL_Event& event) {
    // The mouse moves in the desktop's points, which need not be pixels; fingers move in fractions of the window.
    Vector2Int points;
    SDL_GetWindowSize(_window.get(), &points.x, &points.y);
    const auto atFraction = [](Vector2 fraction) {
        return Screen::Driver::FromWindow(fraction * Vector2(Screen::Driver::WindowSize()));
    };
    const auto atPoint = [&](int x, int y) { return atFraction(Vector2(x, y) / Vector2(points)); };
    const SDL_MouseButtonEvent& button = event.button;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    using namespace Input::Driver;

    switch (event.type) {
        case SDL_MOUSEMOTION: return Move(Input::MOUSE_FINGER, atPoint(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (button.button == SDL_BUTTON_LEFT) Press(Input::MOUSE_FINGER, atPoint(button.x, button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (button.button == SDL_BUTTON_LEFT) Release(Input::MOUSE_FINGER, atPoint(button.x, button.y));
            return;
        case SDL_FINGERDOWN: return Press(FingerOf(finger), atFraction({finger.x, finger.y}));
        case SDL_FINGERMOTION: return Move(FingerOf(finger), atFraction({finger.x, finger.y}));
        case SDL_FINGERUP: return Release(FingerOf(finger), atFraction({finger.x, finger.y}));
    }
}

void Window::FollowSize() {
    Vector2Int pixels;
    SDL_GL_GetDrawableSize(_window.get(), &pixels.x, &pixels.y);
    Screen::Driver::SetWindowSize(pixels);
    using enum Screen::FullScreenMode;
    const Uint32 flags = SDL_GetWindowFlags(_window.get());
    // The desktop's full screen carries the exclusive flag too.
    Screen::Driver::SetFullScreenMode((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP
                                          ? FullScreenWindow
                                      : (flags & SDL_WINDOW_FULLSCREEN) != 0 ? ExclusiveFullScreen
                                      : (flags & SDL_WINDOW_MAXIMIZED) != 0  ? MaximizedWindow
                                                                             : Windowed);
}

void Window::FollowWishes() {
    const bool awake = Application::Platform().KeepScreenAwake && !Application::IsPaused();
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    if (Input::IsTextEntryActive() == bool(SDL_IsTextInputActive())) return;
    Input::IsTextEntryActive() ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::StartDrawing() {
    Graphics::DrawEveryFrame([this] {
        if (_displayWatch.IsConnected()) SDL_GL_SwapWindow(_window.get());
    });
}

/// On a slow graphics driver, drawing the loading screen at the display's rate would leave the loader little time.
bool Window::IsDrawingDue(SteadyClock::time_point now) const {
    if (!Application::Platform().Loading) return true;
    const auto [started, ended] = _lastDrawing;
    const auto gap = std::min((ended - started) * LOADING_TIME_PER_DRAWING_TIME, LONGEST_LOADING_GAP);
    return now - ended >= gap;
}

/// Even at the display's own rate frames are timed, because not every driver waits for the display.
double Window::FramePeriod() const {
    if (Application::IsPaused()) return BACKGROUND_FRAME_PERIOD;
    if (const int target = Application::Platform().TargetFrameRate; target > 0) return 1.0 / target;
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode);
    return 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : USUAL_REFRESH_RATE);
}

}  // namespace Engine
