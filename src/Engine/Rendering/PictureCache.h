#pragma once

#include <optional>
#include <string_view>

#include "Engine/Rendering/Bitmap.h"

namespace Engine {

/// Keeps painted vector pictures from one run to the next, in a folder beside the saves: painting them was much of the
/// first frames of the loading screen and the menu. A picture is found by its text and its size in pixels. The folder
/// holds the pictures of one build of the game and one version of the painter, and is emptied for any other; a file
/// that is damaged or cut short is not read, and the picture is painted again. Without a save folder nothing is kept.
namespace PictureCache {

inline constexpr std::string_view FOLDER_NAME = "pictures.cache";

/// The picture of that text at that size, if it was kept and its file is whole.
std::optional<Bitmap> Find(std::string_view svg, Vector2Int size);
/// Checked and written on a thread of its own, which the engine waits for when it stops.
void Keep(std::string_view svg, Bitmap pixels);

}  // namespace PictureCache

}  // namespace Engine
