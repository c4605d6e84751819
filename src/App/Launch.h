#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Math/Vector.h"

namespace Engine {
class Application;
}

// What the game's own program and the playtests share, so that both start the same game.
namespace App {

std::filesystem::path DefaultContentDirectory();

/// For the command line: empty when the folder holds the game's content, or else what is wrong with it.
std::string CheckContentDirectory(const std::string& folder);

/// Reads "540x960"; nothing for any other form, or for a size that no screen has.
std::optional<Engine::Vector2Int> ParseScreenSize(std::string_view text);

/// Wires up the local stand-ins for outside services, then loads the first scene.
void Launch(Engine::Application& application);

}  // namespace App
