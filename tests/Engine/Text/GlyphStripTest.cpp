#include "Engine/Text/GlyphStrip.h"

#include <gtest/gtest.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Text/Font.h"

namespace Engine {
namespace {

float AdvanceOf(std::string_view glyph) {
    return Font::Default().Shape(glyph).at(0).Advance;
}

Ref<GlyphStrip> Strip(const std::string& name, std::string_view fields) {
    Assets::AddText(name, fmt::format("!GlyphStrip {{{}}}", fields));
    return Assets::Load<GlyphStrip>(name);
}

// A row of the strip's glyphs is set by their own advances, as a text is, not a cell apart: a 1 is narrower than a 0.
TEST(GlyphStripTest, HandsEachGlyphsOwnAdvanceWhateverItsNeighboursInTheStrip) {
    const std::vector<float> advances = Strip("Digits", "Glyphs: \"01K\"")->Advances();
    ASSERT_EQ(advances.size(), 3u);
    // The 0 and its outline fill their cell to within a hair, and are made that much smaller.
    EXPECT_NEAR(advances[1] / advances[0], AdvanceOf("1") / AdvanceOf("0"), 0.02f);
    EXPECT_LT(advances[1], 0.66f * 0.5f) << "far narrower than a cell";

    const std::vector<float> reversed = Strip("Reversed", "Glyphs: \"K10\"")->Advances();
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_FLOAT_EQ(reversed[1], advances[1]);
    EXPECT_FLOAT_EQ(reversed[2], advances[0]);
}

// A glyph made smaller to fit a narrow cell is set closer by as much.
TEST(GlyphStripTest, AGlyphMadeSmallerToFitItsCellHasItsAdvanceMadeSmallerToo) {
    const std::vector<float> wide = Strip("Wide", "Glyphs: \"1M\"")->Advances();
    const std::vector<float> narrow = Strip("Narrow", "Glyphs: \"1M\", CellWidth: 0.5")->Advances();
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_FLOAT_EQ(narrow[0], wide[0]) << "the 1 fits either cell";
    EXPECT_LT(narrow[1], wide[1] * 0.9f);
}

}  // namespace
}  // namespace Engine
