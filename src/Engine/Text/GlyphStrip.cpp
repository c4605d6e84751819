#include "Engine/Text/GlyphStrip.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Shader.h"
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
        Bottom = 0;     ///< Rows and columns of the field, the right and bottom past the end.
    float Advance = 0;  ///< In the field's pixels, as the glyph is set alone.

    int Width() const { return Right - Left; }
    /// The column halfway along its advance, which is where a row of them places it.
    float Middle() const { return Advance / 2 - static_cast<float>(Field.Left); }
    /// How far it reaches from that middle on its wider side.
    float HalfWidth() const {
        return Right == 0 ? 0 : std::max(Middle() - static_cast<float>(Left), static_cast<float>(Right) - Middle());
    }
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

Cut CutOf(GlyphField field, float advance) {
    Cut cut{std::move(field)};
    cut.Advance = advance;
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
    const std::vector<ShapedGlyph> shaped = font.Shape(glyphs);
    std::vector<Cut> cuts;
    for (size_t i = 0; i < shaped.size(); ++i) {
        // Shaped alone, for a pair of the strip's neighbours may kern.
        const size_t end = i + 1 < shaped.size() ? shaped[i + 1].Byte : glyphs.size();
        const std::vector<ShapedGlyph> alone =
            font.Shape(std::string_view(glyphs).substr(shaped[i].Byte, end - shaped[i].Byte));
        const float advance = alone.empty() ? 0 : alone.front().Advance * static_cast<float>(GlyphField::PIXELS_PER_EM);
        cuts.push_back(CutOf(font.RenderField(shaped[i].Index), advance));
    }
    return cuts;
}

/// A glyph too wide for its cell with ROOM on each side is made smaller to fit; past ROOM, its field may be cut at the
/// cell's sides.
float ScaleToFit(const Cut& cut, int cellWidth) {
    const float cutRoom = (GlyphStrip::REACH - GlyphStrip::ROOM) * static_cast<float>(GlyphField::PIXELS_PER_EM);
    const float halfWidth = cut.HalfWidth() - cutRoom;
    return halfWidth <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(cellWidth) / 2 / halfWidth);
}

/// The glyphs in cells of one width, which is the height's share, on one baseline.
struct Cells {
    std::vector<Cut> Cuts;
    std::vector<float> Scales;  ///< What each is made smaller by to fit its cell.
    int Above = 0, Below = 0;   ///< Rows above and below the baseline.
    int Width = 0;

    int Height() const { return std::max(Above + Below, 1); }
    /// As shares of the height.
    std::vector<float> Advances() const {
        std::vector<float> advances;
        for (size_t i = 0; i < Cuts.size(); ++i) {
            advances.push_back(Cuts[i].Advance * Scales[i] / static_cast<float>(Height()));
        }
        return advances;
    }
};

Cells CellsOf(Font& font, const std::string& glyphs, float cellWidth) {
    Cells cells{CutsOf(font, glyphs)};
    for (const Cut& cut : cells.Cuts) {
        cells.Above = std::max(cells.Above, cut.Above()), cells.Below = std::max(cells.Below, cut.Below());
    }
    cells.Width = std::max(Math::RoundToInt(static_cast<float>(cells.Height()) * cellWidth), 1);
    for (const Cut& cut : cells.Cuts) cells.Scales.push_back(ScaleToFit(cut, cells.Width));
    return cells;
}

}  // namespace

float GlyphStrip::FieldWidth() {
    return 2.0f * GlyphField::SPREAD / GlyphField::PIXELS_PER_EM;
}

Vector2 GlyphStrip::Size() const {
    const float cells = static_cast<float>(std::max<size_t>(_Glyphs.size(), 1));
    return Vector2(_CellWidth * cells, 1) * static_cast<float>(GlyphField::PIXELS_PER_EM);
}

const std::vector<float>& GlyphStrip::Advances() {
    if (_advances.empty()) _advances = CellsOf(_Font ? *_Font : Font::Default(), _Glyphs, _CellWidth).Advances();
    return _advances;
}

void GlyphStrip::SetShaderValues(Shader& shader, const std::string& sampler) {
    shader.Set(sampler + "Advances", std::span<const float>(Advances()));
}

Bitmap GlyphStrip::Paint() {
    const Cells cells = CellsOf(_Font ? *_Font : Font::Default(), _Glyphs, _CellWidth);
    _advances = cells.Advances();
    const int height = cells.Height(), width = cells.Width;
    Bitmap strip({width * static_cast<int>(std::max<size_t>(cells.Cuts.size(), 1)), height});
    for (size_t cell = 0; cell < cells.Cuts.size(); ++cell) {
        const Cut& cut = cells.Cuts[cell];
        if (cut.Width() == 0) continue;
        const float scale = cells.Scales[cell];
        // The middle of its advance on the cell's middle, its baseline on the strip's.
        const float middle = cut.Middle();
        const float baseline = static_cast<float>(cut.Field.Top);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float fromMiddle = (static_cast<float>(x) + 0.5f - static_cast<float>(width) / 2) / scale;
                const float fromBaseline = (static_cast<float>(y) + 0.5f - static_cast<float>(cells.Above)) / scale;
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
