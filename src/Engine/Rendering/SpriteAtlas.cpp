/*
 * Gives a picture a place in a texture: a large one gets its own, and others are copied with a
 * margin into the open page, which fills in rows from left to right.
 */
#include "Engine/Rendering/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "Engine/Core/EngineLocal.h"

namespace Engine::SpriteAtlas {

namespace {

constexpr int PAGE_SIZE = 2048;
// With its margin such a picture takes at most 528 pixels each way, so a cell always fits on an
// empty page.
constexpr int LARGEST_SHARED = 512;
/// Cells are aligned to this, and edge pixels are repeated this far, which keeps them apart down to the last mipmap.
constexpr int MARGIN = 8;

/// The page being filled, row by row.
struct OpenPage {
    Ref<Texture> Page;
    Vector2Int Cursor;
    int RowHeight = 0;

    Vector2Int Reserve(Vector2Int size) {
        if (Cursor.x + size.x > PAGE_SIZE) Cursor = {0, Cursor.y + std::exchange(RowHeight, 0)};
        // A full page is only let go of here; the regions given out still hold it.
        if (!Page || Cursor.y + size.y > PAGE_SIZE) {
            *this = {New<Texture>(Vector2Int(PAGE_SIZE), TextureFormat::Rgba, true)};
        }
        RowHeight = std::max(RowHeight, size.y);
        return std::exchange(Cursor, Cursor + Vector2Int(size.x, 0));
    }
};

EngineLocal<OpenPage> open;

Bitmap WithMargin(const Bitmap& picture) {
    // Leaves at least one margin on each side and rounds down to the grid: 50 pixels become 73 / 8
    // * 8 = 72. Corners thus stay multiples of 8, and Texture::Write can make the smaller levels
    // from the cell alone.
    Bitmap cell((picture.Size + 3 * MARGIN - 1) / MARGIN * MARGIN);
    uint8_t* to = cell.Bytes.data();
    for (int y = 0; y < cell.Size.y; ++y) {
        const uint8_t* row = &picture.Bytes[std::clamp(y - MARGIN, 0, picture.Size.y - 1) * picture.Size.x * 4];
        for (int x = 0; x < cell.Size.x; ++x, to += 4) {
            std::memcpy(to, row + std::clamp(x - MARGIN, 0, picture.Size.x - 1) * 4, 4);
        }
    }
    return cell;
}

}  // namespace

SpriteRegion Add(const Bitmap& picture) {
    if (picture.Bytes.empty()) return {&Texture::White()};
    if (std::max(picture.Size.x, picture.Size.y) > LARGEST_SHARED) {
        const Ref<Texture> own = New<Texture>(picture.Size, TextureFormat::Rgba, true);
        own->Write({0, 0}, picture.Size, picture.Bytes);
        return {own};
    }
    const Bitmap cell = WithMargin(picture);
    const Vector2Int corner = open->Reserve(cell.Size);
    open->Page->Write(corner, cell.Size, cell.Bytes);
    // Skips the margin, so the rectangle covers the picture alone.
    const Vector2 min = corner + MARGIN;
    return {open->Page, Rect::FromMinMax(min / float{PAGE_SIZE}, (min + Vector2(picture.Size)) / float{PAGE_SIZE})};
}

}  // namespace Engine::SpriteAtlas
