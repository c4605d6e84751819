#include "Engine/Rendering/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Texture, Asset) {
    FIELD(_Size);
}

namespace {

/// Smaller levels would blend the neighbours on an atlas page.
constexpr int MIPMAP_LEVELS = 4;
/// Textures are made and filled on a unit of their own, so that those bound for a draw stay bound.
constexpr int WORK_UNIT = 15;

EngineLocal<Ref<Texture>> white;

size_t ByteCount(Vector2Int size, TextureFormat format) {
    return static_cast<size_t>(size.x) * size.y * (format == TextureFormat::Red ? 1 : 4);
}

void BindToUnit(int unit, GLuint name) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

}  // namespace

Texture::Texture(Vector2Int size, TextureFormat format, bool mipmaps)
    : _Size(glm::max(size, 1)), _format(format), _mipmaps(mipmaps) {}

Texture& Texture::White() {
    if (!*white) {
        constexpr uint8_t PIXEL[] = {255, 255, 255, 255};
        *white = New<Texture>();
        (*white)->Write({0, 0}, {1, 1}, PIXEL);
    }
    return **white;
}

uint32_t Texture::Name() {
    if (_texture.Exists()) return _texture.Name();
    BindToUnit(WORK_UNIT, _texture.Name());
    const int possibleLevels = std::bit_width(static_cast<unsigned>(std::max(_Size.x, _Size.y)));
    glTexStorage2D(GL_TEXTURE_2D, _mipmaps ? std::min(MIPMAP_LEVELS, possibleLevels) : 1,
                   _format == TextureFormat::Red ? GL_R8 : GL_RGBA8, _Size.x, _Size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const size_t count = ByteCount(_Size, _format);
    Write({0, 0}, _Size, {std::make_unique<uint8_t[]>(count).get(), count});
    return _texture.Name();
}

void Texture::Write(Vector2Int corner, Vector2Int size, std::span<const uint8_t> bytes) {
    if (bytes.size() < ByteCount(size, _format)) throw Exception("Too few bytes for {} x {} pixels", size.x, size.y);
    BindToUnit(WORK_UNIT, Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y,
                    _format == TextureFormat::Red ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    _mipmapsStale = _mipmaps;
}

Bitmap Texture::Read() {
    Gpu::Handle framebuffer{Gpu::Handle::Kind::Framebuffer};
    const Gpu::TargetScope scope(framebuffer.Name(), Rect::FromMinMax({}, _Size));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
    Bitmap bitmap(_Size);
    glReadPixels(0, 0, _Size.x, _Size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Bytes.data());
    return bitmap;
}

void Texture::Bind(int unit) {
    BindToUnit(unit, Name());
    if (std::exchange(_mipmapsStale, false)) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace Engine
