#pragma once

#include <cstdint>
#include <span>

#include "Engine/Assets/Asset.h"
#include "Engine/Math/Vector.h"
#include "Engine/Rendering/Bitmap.h"
#include "Engine/Rendering/Gpu.h"

namespace Engine {

enum class TextureFormat { Rgba, Red };

/// Pixels that shaders can read, smoothly and clamped. Row 0 is at v = 0. It starts clear.
class Texture : public Asset {
    REFLECTED(Texture);

public:
    Texture() = default;
    explicit Texture(Vector2Int size, TextureFormat format = TextureFormat::Rgba, bool mipmaps = false);

    /// One white pixel.
    static Texture& White();

    Vector2Int Size() const { return _Size; }
    int Width() const { return _Size.x; }
    int Height() const { return _Size.y; }
    TextureFormat Format() const { return _format; }

    // Only while drawing.
    /// Replaces a rectangle with tightly packed rows.
    void Write(Vector2Int corner, Vector2Int size, std::span<const uint8_t> bytes);
    /// Level 0 is the whole size; with mipmaps, each level after it is half as large.
    Bitmap Read(int level = 0);
    void Bind(int unit);

protected:
    uint32_t Name();

private:
    int LevelCount() const;
    Vector2Int LevelSize(int level) const;
    /// Into the texture bound to the work unit.
    void WriteLevel(int level, Vector2Int corner, Vector2Int size, const uint8_t* bytes);

    Vector2Int _Size{1, 1};

    TextureFormat _format = TextureFormat::Rgba;
    bool _mipmaps = false;
    bool _mipmapsStale = false;  ///< Written where it could not make its own smaller levels.
    Gpu::Handle _texture{Gpu::Handle::Kind::Texture};
};

}  // namespace Engine
