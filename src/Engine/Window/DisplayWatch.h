#pragma once

struct SDL_Window;

namespace Engine {

/// Notices a display that goes away under a window. The display library would otherwise end the program from inside
/// whichever call found the connection broken, with a message of its own and nothing saved. While a watch exists,
/// such a call throws Window::DisplayLost instead. On a display of another kind it does nothing.
class DisplayWatch {
public:
    /// Watches nothing without a window.
    explicit DisplayWatch(SDL_Window* window);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    /// Looks at the connection itself, without a word to the display, and remembers a loss. Cheap enough for every
    /// frame.
    bool IsConnected();
    /// True once the connection has broken. Nothing may then be asked of the display, or let go of on it.
    static bool IsLost();

private:
    using Handler = int (*)(void* display);
    using SetHandler = Handler (*)(Handler);

    SetHandler _setHandler = nullptr;
    Handler _previous = nullptr;
    int _connection = -1;
};

}  // namespace Engine
