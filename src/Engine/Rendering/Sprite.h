#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Assets/Asset.h"
#include "Engine/Math/Rect.h"
#include "Engine/Rendering/Bitmap.h"
#include "Engine/Rendering/Texture.h"

namespace Engine {

class ContentCheck;
class Shader;

/// Where a sprite's pixels are. Small sprites share a texture, so that they draw together.
struct SpriteRegion {
    Ref<Texture> Page;
    Rect Uv{0, 0, 1, 1};  ///< (x, y) is the picture's bottom left.
};

/// A picture: an `.svg` or `.png` file, or `!Sprite {Source: Art/Frame, Border: 12}` to slice one.
class Sprite : public Asset {
    REFLECTED(Sprite);

public:
    Sprite() = default;
    explicit Sprite(Bitmap pixels);
    /// Shows the whole of a texture.
    explicit Sprite(Texture& texture);

    static Ref<Asset> ImportSvg(const std::filesystem::path& file);
    static Ref<Asset> ImportPng(const std::filesystem::path& file);

    /// Its natural size in layout units.
    virtual Vector2 Size() const { return _Source ? _Source->Size() : _size; }
    /// The edges that slicing does not stretch, in the same units: left, bottom, right, top.
    Vector4 Border() const { return _Border; }

    /// Only while drawing. The first call makes the pixels, and may change the shader in use; the answer then stays.
    const SpriteRegion& Region();
    /// Only while drawing, after Region: what a shader that samples it as `sampler` reads of it besides its rectangle.
    virtual void SetShaderValues(Shader& shader, const std::string& sampler) {}

    static constexpr size_t CORNERS = 4;
    /// None, or what a sprite renderer multiplies it by: bottom left, top left, bottom right, top right.
    std::vector<Color> CornerColors;

protected:
    /// The pixels of a picture that is not a drawing.
    virtual Bitmap Paint();

private:
    /// Its picture at the size that this screen needs, from the cache or painted and kept there.
    SpriteRegion PaintSvg() const;
    void Validate(ContentCheck& check) const;

    Ref<Sprite> _Source;
    Vector4 _Border;

    Vector2 _size{1, 1};
    std::string _svg;
    Bitmap _pixels;
    std::optional<SpriteRegion> _region;
};

}  // namespace Engine
