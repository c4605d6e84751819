#include "Engine/Rendering/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <vector>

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

bool IsOnGrid(Vector2Int point, int step) {
    return point.x % step == 0 && point.y % step == 0;
}

/// The next level down, where each pixel is the mean of four; an odd last row or column is left out.
std::vector<uint8_t> Halved(std::span<const uint8_t> bytes, Vector2Int size, int channels) {
    const Vector2Int half = glm::max(size / 2, 1);
    std::vector<uint8_t> halved(static_cast<size_t>(half.x) * half.y * channels);
    const auto at = [&](int x, int y, int channel) {
        return bytes[(static_cast<size_t>(std::min(y, size.y - 1)) * size.x + std::min(x, size.x - 1)) * channels +
                     channel];
    };
    uint8_t* to = halved.data();
    for (int y = 0; y < half.y; ++y) {
        for (int x = 0; x < half.x; ++x) {
            for (int channel = 0; channel < channels; ++channel) {
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                *to++ = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return halved;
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
    glTexStorage2D(GL_TEXTURE_2D, LevelCount(), _format == TextureFormat::Red ? GL_R8 : GL_RGBA8, _Size.x, _Size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Cleared where it is kept, which is quicker than sending it zeros.
    Gpu::Handle framebuffer{Gpu::Handle::Kind::Framebuffer};
    for (int level = 0; level < LevelCount(); ++level) {
        const Gpu::TargetScope scope(framebuffer.Name(), Rect::FromMinMax({}, LevelSize(level)));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.Name(), level);
        Gpu::ClearColor(Color::CLEAR);
    }
    return _texture.Name();
}

void Texture::Write(Vector2Int corner, Vector2Int size, std::span<const uint8_t> bytes) {
    if (bytes.size() < ByteCount(size, _format)) throw Exception("Too few bytes for {} x {} pixels", size.x, size.y);
    BindToUnit(WORK_UNIT, Name());
    WriteLevel(0, corner, size, bytes.data());
    if (LevelCount() == 1) return;

    // A rectangle on the grid of the smallest level, or the whole texture, makes its own smaller levels. Otherwise the
    // driver makes them all anew, which a software driver does slowly and only after compiling a shader for it.
    const int step = 1 << (LevelCount() - 1);
    const bool whole = corner == Vector2Int(0) && size == _Size;
    if (!whole && !(IsOnGrid(corner, step) && IsOnGrid(size, step))) {
        _mipmapsStale = true;
        return;
    }
    const int channels = _format == TextureFormat::Red ? 1 : 4;
    std::vector<uint8_t> level(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ByteCount(size, _format)));
    for (int index = 1; index < LevelCount(); ++index) {
        level = Halved(level, size, channels);
        size = glm::max(size / 2, 1);  // As the levels' own sizes round down.
        corner /= 2;
        WriteLevel(index, corner, size, level.data());
    }
}

int Texture::LevelCount() const {
    const int possibleLevels = std::bit_width(static_cast<unsigned>(std::max(_Size.x, _Size.y)));
    return _mipmaps ? std::min(MIPMAP_LEVELS, possibleLevels) : 1;
}

Vector2Int Texture::LevelSize(int level) const {
    return glm::max(_Size >> level, 1);
}

void Texture::WriteLevel(int level, Vector2Int corner, Vector2Int size, const uint8_t* bytes) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, level, corner.x, corner.y, size.x, size.y,
                    _format == TextureFormat::Red ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bytes);
}

Bitmap Texture::Read(int level) {
    if (level > 0) Bind(WORK_UNIT);
    const Vector2Int size = LevelSize(level);
    Gpu::Handle framebuffer{Gpu::Handle::Kind::Framebuffer};
    const Gpu::TargetScope scope(framebuffer.Name(), Rect::FromMinMax({}, size));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), level);
    Bitmap bitmap(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Bytes.data());
    return bitmap;
}

void Texture::Bind(int unit) {
    BindToUnit(unit, Name());
    if (std::exchange(_mipmapsStale, false)) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace Engine
