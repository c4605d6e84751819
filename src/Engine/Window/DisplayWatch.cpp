#include "Engine/Window/DisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>

#include "Engine/Window/Window.h"

namespace Engine {
namespace {

/// The connection's state rather than the engine's: it is read while the window closes, after the engine has gone.
std::atomic<bool> lost = false;

/// The library ends the program once this returns, and a call that goes on after a broken connection faults, so the
/// one way back to the game is to leave by an exception. The frames in between hold nothing that is used again: once
/// the display is lost, nothing more is asked of it.
int Leave(void*) {
    lost = true;
    throw Window::DisplayLost("The display went away");
}

}  // namespace

DisplayWatch::DisplayWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    _connection = ConnectionNumber(info.info.x11.display);
    // Found at run time, as the video library finds it, so that the game links no display library of its own.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    _setHandler = library ? reinterpret_cast<SetHandler>(dlsym(library, "XSetIOErrorHandler")) : nullptr;
    if (_setHandler) _previous = _setHandler(&Leave);
}

DisplayWatch::~DisplayWatch() {
    if (_setHandler) _setHandler(_previous);
}

/// A graphics driver that finds the connection broken in the middle of showing a frame can take half a minute to
/// give up, so a window asks this first. A peek takes nothing that the display library is waiting for.
bool DisplayWatch::IsConnected() {
    if (lost) return false;
    if (_connection < 0) return true;
    pollfd connection{.fd = _connection, .events = POLLIN, .revents = 0};
    if (poll(&connection, 1, 0) <= 0) return true;
    char byte = 0;
    if ((connection.revents & (POLLHUP | POLLERR)) ||
        ((connection.revents & POLLIN) && recv(_connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)) {
        lost = true;
    }
    return !lost;
}

bool DisplayWatch::IsLost() {
    return lost;
}

}  // namespace Engine
