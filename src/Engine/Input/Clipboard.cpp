/*
 * Reads and writes the SDL clipboard when the application is interactive, and otherwise a string
 * kept in the engine's own state.
 */
#include "Engine/Input/Clipboard.h"

#include <SDL.h>

#include <memory>

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"

namespace Engine::Clipboard {

namespace {
EngineLocal<std::string> ownText;
}

std::string Text() {
    if (!Application::IsInteractive()) return *ownText;
    // SDL hands over ownership of this buffer. The result is copied out before the pointer frees
    // it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetText(const std::string& text) {
    if (!Application::IsInteractive()) {
        *ownText = text;
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Could not write to the clipboard: {}", SDL_GetError());
    }
}

}  // namespace Engine::Clipboard
