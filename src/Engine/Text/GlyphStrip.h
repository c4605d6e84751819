#pragma once

#include <string>
#include <vector>

#include "Engine/Rendering/Sprite.h"

namespace Engine {

class Font;

/// A font's glyphs side by side in cells of one size, as distance fields, for a shader that draws a row of them from
/// their cell numbers alone: `!GlyphStrip {Font: Fonts/ExtraBold, Glyphs: "0123456789KM"}`. The field is in every
/// channel, 128 on a glyph's edge and more inside, and reaches `REACH` of the size outside it, far enough for an
/// outline. The glyphs stand on one baseline, each with the middle of its advance on its cell's middle, so that a row
/// of them is set as a text would be, glyph after glyph by its advance, whatever the cells' width; one too wide for its
/// cell with ROOM on each side is made smaller to fit. A material that draws it gets the advances as the float array
/// `<sampler>Advances`.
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
    /// Each glyph's advance, as it is set alone, as a share of the height.
    const std::vector<float>& Advances();
    void SetShaderValues(Shader& shader, const std::string& sampler) override;

private:
    Bitmap Paint() override;
    void CheckGlyphs(ContentCheck& check) const;

    Ref<Font> _Font;  ///< Null: the default font.
    /// One cell each, in this order.
    std::string _Glyphs = "0123456789";
    /// The width of a cell, as a share of its height.
    float _CellWidth = 0.66f;

    std::vector<float> _advances;
};

}  // namespace Engine
