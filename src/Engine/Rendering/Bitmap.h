#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"

namespace Engine {

/// A picture in memory: four bytes a pixel with premultiplied alpha, the bottom row first. Failures throw.
struct Bitmap {
    Vector2Int Size;
    std::vector<uint8_t> Bytes;

    Bitmap() = default;
    /// A clear one.
    explicit Bitmap(Vector2Int size);

    static Bitmap FromPng(std::string_view bytes);
    /// A PNG or JPEG file from outside. One that claims more than `maxSide` pixels a side is refused unread.
    static Bitmap FromDownload(std::string_view bytes, int maxSide);
    static Bitmap FromSvg(std::string_view text, Vector2Int size);

    Color At(int x, int y) const;
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace Engine
