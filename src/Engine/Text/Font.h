#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

namespace Engine {

class ContentCheck;

/// One glyph of shaped text. Lengths are fractions of the font size.
struct ShapedGlyph {
    uint32_t Index = 0;
    uint32_t Byte = 0;  ///< Where its character begins in the text.
    float Advance = 0;
    float OffsetX = 0;
    float OffsetY = 0;
};

/// The distance to a glyph's edge, a byte a pixel with the top row first: 128 on the edge, more inside.
struct GlyphField {
    static constexpr int PIXELS_PER_EM = 64;
    static constexpr int SPREAD = 14;  ///< The distance in pixels at which the field ends.

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    bool operator==(const GlyphField&) const = default;
};

/// A typeface. It needs no graphics device.
class Font final : public Asset {
    REFLECTED(Font);

public:
    static Font& Default();

    Font();
    ~Font() override;

    std::vector<ShapedGlyph> Shape(std::string_view text);
    /// Whether it draws every character of the text with a glyph of its own.
    bool HasCharacters(std::string_view text);
    /// Drawn, or kept from an earlier run.
    GlyphField RenderField(uint32_t glyph);
    /// The height of a capital letter, as a fraction of the size.
    float CapHeight();

private:
    struct Face;

    Face& Opened();
    GlyphField DrawField(uint32_t glyph);
    void Validate(ContentCheck& check) const;

    /// Under the content folder, or else under the system's fonts.
    std::string _File = "opentype/dosis/Dosis-ExtraBold.otf";

    std::unique_ptr<Face> _face;
};

}  // namespace Engine
