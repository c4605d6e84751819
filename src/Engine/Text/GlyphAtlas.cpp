/*
 * Packs glyph fields into texture pages as they are first asked for, and remembers for each font
 * and glyph where its field went. Find draws a missing field through the font, and Atlas then
 * reserves room and writes it.
 */
#include "Engine/Text/GlyphAtlas.h"

#include <unordered_map>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Text/Font.h"

namespace Engine::GlyphAtlas {

namespace {

/// Pages are filled in shelves, from left to right.
struct Atlas {
    Vector2Int Reserve(Vector2Int size) {
        // With the cursor at (1000, 0) and ShelfTop at 60, a field of 40 by 50 goes to (0, 60);
        // the cursor ends at (40, 60) and ShelfTop at 110.
        if (Cursor.x + size.x > PAGE_SIZE) Cursor = {0, ShelfTop};
        if (Pages.empty() || Cursor.y + size.y > PAGE_SIZE) {
            Pages.push_back(New<Texture>(Vector2Int(PAGE_SIZE), TextureFormat::Red));
            Cursor = {};
            ShelfTop = 0;
        }
        ShelfTop = std::max(ShelfTop, Cursor.y + size.y);
        return std::exchange(Cursor, {Cursor.x + size.x, Cursor.y});
    }

    Entry Add(const GlyphField& field) {
        if (field.Pixels.empty()) return {};
        const Vector2Int size(field.Width, field.Height);
        const Vector2Int corner = Reserve(size);
        Pages.back()->Write(corner, size, field.Pixels);

        // The field's top row comes first, so v runs downwards.
        const Vector2 texel(1.0f / PAGE_SIZE);
        const Vector2 pixel(1.0f / GlyphField::PIXELS_PER_EM);
        // For Left 2, Top 48 and a size of 40 by 60, Bounds runs from (2, -12) / 64 to (42, 48) /
        // 64.
        return {Pages.back().Get(),
                Rect::FromMinMax(Vector2(corner.x, corner.y + size.y) * texel,
                                 Vector2(corner.x + size.x, corner.y) * texel),
                Rect::FromMinMax(Vector2(field.Left, field.Top - size.y) * pixel,
                                 Vector2(field.Left + size.x, field.Top) * pixel)};
    }

    std::unordered_map<Ref<Font>, std::unordered_map<uint32_t, Entry>> Entries;
    // Entries point into these pages without owning them, so no page may go before its entries.
    std::vector<Ref<Texture>> Pages;
    Vector2Int Cursor;
    int ShelfTop = 0;
};

EngineLocal<Atlas> atlas;

}  // namespace

const Entry& Find(Font& font, uint32_t glyph) {
    const auto [place, added] = atlas->Entries[&font].try_emplace(glyph);
    if (added) place->second = atlas->Add(font.RenderField(glyph));
    return place->second;
}

}  // namespace Engine::GlyphAtlas
