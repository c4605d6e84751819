/*
 * Converts between encoded pictures and the premultiplied, bottom-first pixels of Bitmap. PNG,
 * JPEG and SVG input all passes through Decode, which has SDL load a surface, brings it to one
 * byte order, flips the rows and multiplies the colors by alpha. Downloads first have their
 * claimed size read from the header, before any pixels are decoded. SavePng goes the other way,
 * dividing the alpha out again.
 */
#include "Engine/Rendering/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "Engine/Core/Exception.h"
#include "Engine/Storage/Files.h"

namespace Engine {

namespace {

constexpr int CHANNELS = 4;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership at once, so the surface is freed even when a later step throws. A null surface
// is how SDL reports failure, and becomes an exception.
Surface Own(SDL_Surface* surface) {
    if (!surface) throw Exception("Not a usable picture: {}", SDL_GetError());
    return {surface, &SDL_FreeSurface};
}

/// Surfaces keep their top row first.
uint8_t* RowFromBottom(const Surface& surface, int y) {
    // Steps by pitch rather than width times four, since a surface may pad its rows.
    return static_cast<uint8_t*>(surface->pixels) + (surface->h - 1 - y) * surface->pitch;
}

template <class Load>
Bitmap Decode(std::string_view bytes, Load load) {
    // The stream reads the caller's bytes in place. Empty input gives no stream, which ends in the
    // exception from Own.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    const Surface decoded = Own(stream ? load(stream.get()) : nullptr);
    // RGBA32 means the bytes R, G, B, A in memory on any platform, so index 3 below is alpha
    // whatever the file held.
    const Surface surface = Own(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));

    Bitmap bitmap({surface->w, surface->h});
    uint8_t* to = bitmap.Bytes.data();
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* from = RowFromBottom(surface, y);
        for (int x = 0; x < surface->w; ++x, from += CHANNELS, to += CHANNELS) {
            // Adding 127 rounds to the nearest: 150 at alpha 129 gives 76, where plain division
            // would give 75.
            for (int channel = 0; channel < 3; ++channel) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
    return bitmap;
}

// Reads two bytes, or 0 past the end, so a truncated header needs no checks in ClaimedSide.
int BigEndian(std::string_view bytes, size_t at) {
    return at + 1 < bytes.size() ? static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]) : 0;
}

/// The longer side that a PNG or JPEG file's header claims; nothing for any other file.
std::optional<int> ClaimedSide(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        // Width and height take four bytes each. If an upper half is set, the side is at least
        // 65536 and counts as the largest int; a width of 70000 would otherwise read as 4464.
        if (BigEndian(bytes, 16) != 0 || BigEndian(bytes, 20) != 0) return std::numeric_limits<int>::max();
        return std::max(BigEndian(bytes, 18), BigEndian(bytes, 22));
    }
    if (BigEndian(bytes, 0) != 0xFFD8) return std::nullopt;
    // A segment's length counts its own two bytes but not the marker's, hence the 2 added: a
    // segment at 2 with length 16 leads to 20. Past the end the marker reads as 0, which stops the
    // loop.
    for (size_t at = 2; BigEndian(bytes, at) > 0xFF00; at += 2 + BigEndian(bytes, at + 2)) {
        const int marker = BigEndian(bytes, at);
        // These markers start a frame header, with height and width after the marker, the length
        // and one byte of precision.
        if (marker >= 0xFFC0 && marker <= 0xFFC2) return std::max(BigEndian(bytes, at + 5), BigEndian(bytes, at + 7));
    }
    return std::nullopt;
}

}  // namespace

// Widening before multiplying matters: 20000 by 30000 pixels need 2.4 billion bytes, more than an
// int holds.
Bitmap::Bitmap(Vector2Int size) : Size(size), Bytes(static_cast<size_t>(size.x) * size.y * CHANNELS) {}

Bitmap Bitmap::FromPng(std::string_view bytes) {
    return Decode(bytes, &IMG_LoadPNG_RW);
}

Bitmap Bitmap::FromDownload(std::string_view bytes, int maxSide) {
    const std::optional<int> side = ClaimedSide(bytes);
    if (!side || *side > maxSide) throw Exception("Not a PNG or JPEG picture of at most {} pixels a side", maxSide);
    return Decode(bytes, bytes.starts_with("\x89PNG") ? &IMG_LoadPNG_RW : &IMG_LoadJPG_RW);
}

Bitmap Bitmap::FromSvg(std::string_view text, Vector2Int size) {
    return Decode(text, [size](SDL_RWops* stream) { return IMG_LoadSizedSVG_RW(stream, size.x, size.y); });
}

Color Bitmap::At(int x, int y) const {
    const uint8_t* pixel = &Bytes.at((static_cast<size_t>(y) * Size.x + x) * CHANNELS);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, Size.x, Size.y, 32, SDL_PIXELFORMAT_RGBA32));
    const uint8_t* from = Bytes.data();
    for (int y = 0; y < Size.y; ++y) {
        uint8_t* to = RowFromBottom(surface, y);
        for (int x = 0; x < Size.x; ++x, from += CHANNELS, to += CHANNELS) {
            // A file cannot hold added light, so that becomes coverage.
            const int alpha = from[3] == 255 ? 255 : *std::max_element(from, from + CHANNELS);
            // Dividing by the largest of the four keeps every channel within 255: 200, 100, 0 at
            // alpha 50 is saved as 255, 127, 0 at alpha 200.
            for (int channel = 0; channel < 3; ++channel) to[channel] = alpha ? from[channel] * 255 / alpha : 0;
            to[3] = alpha;
        }
    }
    // A bare file name has no parent, and so no folder to create.
    if (file.has_parent_path()) Files::CreateFolder(file.parent_path());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw Exception("Cannot write {}: {}", file.string(), SDL_GetError());
    }
}

}  // namespace Engine
