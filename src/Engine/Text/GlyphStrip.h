#pragma once

#include <string>

#include "Engine/Rendering/Sprite.h"

namespace Engine {

class Font;

/// A font's glyphs side by side in cells of one size, as distance fields, for a shader that draws a row of them from
/// their cell numbers alone: `!GlyphStrip {Font: Fonts/ExtraBold, Glyphs: "0123456789KM"}`. The field is in every
/// channel, 128 on a glyph's edge and more inside, and reaches `REACH` of the size outside it, far enough for an
/// outline. The glyphs stand on one baseline; one too wide for its cell with ROOM on each side is made smaller to fit.
class GlyphStrip final : public Sprite {
    REFLECTED(GlyphStrip);

public:
    static constexpr float REACH = 0.16f;
    static constexpr float ROOM = 0.11f;  ///< The outline of the game's texts.

    /// The cells, each as wide as its share of the height.
    Vector2 Size() const override;
    /// How far the field goes from 0 to 1, as a fraction of the size; an outline of width w ends where the field is
    /// 0.5 - w / FieldWidth().
    static float FieldWidth();

private:
    Bitmap Paint() override;
    void CheckGlyphs(ContentCheck& check) const;

    Ref<Font> _Font;  ///< Null: the default font.
    /// One cell each, in this order.
    std::string _Glyphs = "0123456789";
    /// The width of a cell, as a share of its height.
    float _CellWidth = 0.66f;
};

}  // namespace Engine
