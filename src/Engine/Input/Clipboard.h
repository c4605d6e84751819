#pragma once

#include <string>

/// The system's clipboard; without a window, one of the application's own.
namespace Engine::Clipboard {

std::string Text();
void SetText(const std::string& text);

}  // namespace Engine::Clipboard
