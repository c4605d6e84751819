#pragma once

#include <cstdint>

#include "Engine/Math/Rect.h"

namespace Engine {

class Font;
class Texture;

/// Keeps the distance fields of the glyphs that have been drawn: one of each, for every size and outline.
namespace GlyphAtlas {

inline constexpr int PAGE_SIZE = 1024;

/// Where a glyph's field is.
struct Entry {
    Texture* Page = nullptr;  ///< Null for a glyph without ink.
    Rect Uv;
    Rect Bounds;  ///< From the pen, as fractions of the font size.
};

/// Only while drawing.
const Entry& Find(Font& font, uint32_t glyph);

}  // namespace GlyphAtlas

}  // namespace Engine
