#include "Engine/Rendering/Sprite.h"

#include <algorithm>
#include <sstream>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/SpriteAtlas.h"
#include "Engine/Storage/Files.h"

namespace Engine {

REFLECT(Sprite, Asset) {
    type.Check(&Sprite::Validate);
    FIELD(_Source);
    FIELD(_Border);
    FIELD(CornerColors);
}

namespace {

// A drawing is rasterised once, finely enough for dense screens and for an icon that is shown large.
constexpr float SVG_PIXELS_PER_UNIT = 2;
constexpr float SMALLEST_SVG_RASTER = 192;
constexpr float LARGEST_SVG_RASTER = 2048;

const AssetImporter svgImporter{".svg", &TypeOf<Sprite>, &Sprite::ImportSvg};
const AssetImporter pngImporter{".png", &TypeOf<Sprite>, &Sprite::ImportPng};

/// The numbers that an attribute of the tag begins with; zeros where there are none.
Vector4 NumbersOf(const std::string& tag, const std::string& attribute) {
    const std::string opening = " " + attribute + "=";
    const size_t start = tag.find(opening);
    if (start == std::string::npos) return {};
    std::istringstream text(tag.substr(start + opening.size()));
    Vector4 numbers;
    text.ignore() >> numbers.x >> numbers.y >> numbers.z >> numbers.w;
    return numbers;
}

Vector2 SizeOfSvg(const std::string& svg) {
    const size_t start = svg.find("<svg");
    if (start == std::string::npos) throw Exception("The file has no <svg> element");
    std::string tag = svg.substr(start, svg.find('>', start) - start);
    std::ranges::replace_if(tag, [](char c) { return c == ',' || c == '\n' || c == '\t'; }, ' ');

    const Vector2 stated(NumbersOf(tag, "width").x, NumbersOf(tag, "height").x);
    if (stated.x > 0 && stated.y > 0) return stated;
    const Vector4 box = NumbersOf(tag, "viewBox");
    if (box.z > 0 && box.w > 0) return {box.z, box.w};
    throw Exception("The <svg> element needs a viewBox, or a width and a height");
}

}  // namespace

Sprite::Sprite(Bitmap pixels) : _size(pixels.Size), _pixels(std::move(pixels)) {}

Sprite::Sprite(Texture& texture) : _size(texture.Size()), _region(SpriteRegion{&texture}) {}

Ref<Asset> Sprite::ImportSvg(const std::filesystem::path& file) {
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->_svg = Files::Read(file).value();
    sprite->_size = SizeOfSvg(sprite->_svg);
    return sprite;
}

Ref<Asset> Sprite::ImportPng(const std::filesystem::path& file) {
    return New<Sprite>(Bitmap::FromPng(Files::Read(file).value()));
}

const SpriteRegion& Sprite::Region() {
    if (_Source) return _Source->Region();
    if (!_region) {
        // A picture that fails is reported once, and is a white box from then on.
        _region = SpriteRegion{&Texture::White()};
        Guarded([this] { _region = _svg.empty() ? SpriteAtlas::Add(Paint()) : PaintSvg(); }, this);
    }
    return *_region;
}

Bitmap Sprite::Paint() {
    return std::move(_pixels);
}

SpriteRegion Sprite::PaintSvg() const {
    const float longest = std::max(_size.x, _size.y);
    // No finer than the screen can show, though: for a backdrop on a small screen that is a quarter of the pixels.
    const Vector2Int screen = Screen::Size();
    const float finest =
        std::clamp(static_cast<float>(std::max(screen.x, screen.y)), SMALLEST_SVG_RASTER, LARGEST_SVG_RASTER);
    const float pixels = std::clamp(longest * SVG_PIXELS_PER_UNIT, SMALLEST_SVG_RASTER, finest);
    const Vector2Int size = glm::max(glm::round(_size * (pixels / longest)), 1.0f);
    if (const std::optional<Bitmap> kept = PictureCache::Find(_svg, size)) return SpriteAtlas::Add(*kept);
    Bitmap painted = Bitmap::FromSvg(_svg, size);
    SpriteRegion region = SpriteAtlas::Add(painted);
    // Once it is on its page the pixels go to the cache, which checks and writes them away from the frame.
    PictureCache::Keep(_svg, std::move(painted));
    return region;
}

void Sprite::Validate(ContentCheck& check) const {
    if (_Source && _Source->_Source) return check.Report("The Source of a sprite must be a picture, not another slice");
    if (_Border.x + _Border.z > Size().x || _Border.y + _Border.w > Size().y) {
        check.Report("The Border is larger than the picture");
    }
}

}  // namespace Engine
