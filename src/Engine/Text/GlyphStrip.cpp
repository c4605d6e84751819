#include "Engine/Text/GlyphStrip.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Font.h"

namespace Engine {

REFLECT(GlyphStrip, Sprite) {
    type.Check(&GlyphStrip::CheckGlyphs);
    FIELD(_Font);
    FIELD(_Glyphs);
    FIELD(_CellWidth);
}

namespace {

/// A glyph's field cut down to the part that reaches no further than REACH outside its edge.
struct Cut {
    GlyphField Field;
    int Left = 0, Right = 0, Top = 0,
        Bottom = 0;  ///< Rows and columns of the field, the right and bottom past the end.

    int Width() const { return Right - Left; }
    int Above() const { return Field.Top - Top; }  ///< Rows above the baseline.
    int Below() const { return Bottom - Field.Top; }

    /// Bilinear, in the field's pixels; zero outside the cut.
    float At(float x, float y) const {
        const auto value = [&](int column, int row) {
            if (column < Left || column >= Right || row < Top || row >= Bottom) return 0.0f;
            return static_cast<float>(Field.Pixels[row * Field.Width + column]);
        };
        const int column = Math::FloorToInt(x), row = Math::FloorToInt(y);
        const float across = x - column, down = y - row;
        const float top = std::lerp(value(column, row), value(column + 1, row), across);
        const float bottom = std::lerp(value(column, row + 1), value(column + 1, row + 1), across);
        return std::lerp(top, bottom, down);
    }
};

uint8_t ReachValue() {
    return static_cast<uint8_t>(Math::RoundToInt(128.0f - GlyphStrip::REACH / GlyphStrip::FieldWidth() * 255.0f));
}

Cut CutOf(GlyphField field) {
    Cut cut{std::move(field)};
    const GlyphField& f = cut.Field;
    cut.Left = f.Width, cut.Top = f.Height;
    for (int row = 0; row < f.Height; ++row) {
        for (int column = 0; column < f.Width; ++column) {
            if (f.Pixels[row * f.Width + column] <= ReachValue()) continue;
            cut.Left = std::min(cut.Left, column), cut.Right = std::max(cut.Right, column + 1);
            cut.Top = std::min(cut.Top, row), cut.Bottom = std::max(cut.Bottom, row + 1);
        }
    }
    if (cut.Right == 0) cut.Left = cut.Top = 0;
    return cut;
}

std::vector<Cut> CutsOf(Font& font, const std::string& glyphs) {
    std::vector<Cut> cuts;
    for (const ShapedGlyph& glyph : font.Shape(glyphs)) cuts.push_back(CutOf(font.RenderField(glyph.Index)));
    return cuts;
}

}  // namespace

float GlyphStrip::FieldWidth() {
    return 2.0f * GlyphField::SPREAD / GlyphField::PIXELS_PER_EM;
}

Vector2 GlyphStrip::Size() const {
    const float cells = static_cast<float>(std::max<size_t>(_Glyphs.size(), 1));
    return Vector2(_CellWidth * cells, 1) * static_cast<float>(GlyphField::PIXELS_PER_EM);
}

Bitmap GlyphStrip::Paint() {
    const std::vector<Cut> cuts = CutsOf(_Font ? *_Font : Font::Default(), _Glyphs);
    int above = 0, below = 0;
    for (const Cut& cut : cuts) above = std::max(above, cut.Above()), below = std::max(below, cut.Below());
    const int height = std::max(above + below, 1);
    const int width = std::max(Math::RoundToInt(static_cast<float>(height) * _CellWidth), 1);

    // Past ROOM, the field may be cut at the cell's sides rather than the glyph made smaller.
    const float cutRoom = (REACH - ROOM) * static_cast<float>(GlyphField::PIXELS_PER_EM);
    Bitmap strip({width * static_cast<int>(std::max<size_t>(cuts.size(), 1)), height});
    for (size_t cell = 0; cell < cuts.size(); ++cell) {
        const Cut& cut = cuts[cell];
        if (cut.Width() == 0) continue;
        const float scale = std::min(1.0f, static_cast<float>(width) / (static_cast<float>(cut.Width()) - 2 * cutRoom));
        // The cut's middle on the cell's middle, its baseline on the strip's.
        const float middle = static_cast<float>(cut.Left + cut.Right) / 2;
        const float baseline = static_cast<float>(cut.Field.Top);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float fromMiddle = (static_cast<float>(x) + 0.5f - static_cast<float>(width) / 2) / scale;
                const float fromBaseline = (static_cast<float>(y) + 0.5f - static_cast<float>(above)) / scale;
                const float value = cut.At(middle + fromMiddle - 0.5f, baseline + fromBaseline - 0.5f);
                const auto byte = static_cast<uint8_t>(std::clamp(Math::RoundToInt(value), 0, 255));
                // The bitmap's bottom row comes first.
                uint8_t* pixel = &strip.Bytes[4 * ((height - 1 - y) * strip.Size.x + cell * width + x)];
                std::fill(pixel, pixel + 4, byte);
            }
        }
    }
    return strip;
}

void GlyphStrip::CheckGlyphs(ContentCheck& check) const {
    if (_Glyphs.empty()) check.Report("A glyph strip needs Glyphs");
    if (_CellWidth <= 0) check.Report("A glyph strip's CellWidth must be above 0");
}

}  // namespace Engine
