#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Engine/Text/Font.h"

namespace Engine {

/// Keeps the glyphs' distance fields from one run to the next, in the saves: on a slow processor, making them was most
/// of the work of the first picture. Without a save folder it keeps them for this run only.
namespace GlyphCache {

inline constexpr std::string_view FILE_NAME = "glyphs.cache";

/// A number for a font's bytes, the same on every run.
uint64_t FontKey(std::string_view fontBytes);
/// The field kept for that glyph of that font, if any.
std::optional<GlyphField> Find(uint64_t font, uint32_t glyph);
/// Written to the file when the application pauses or stops.
void Keep(uint64_t font, uint32_t glyph, const GlyphField& field);

}  // namespace GlyphCache

}  // namespace Engine
