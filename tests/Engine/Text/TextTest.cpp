/*
 * Checks how marked-up text is parsed, laid out in its rectangle and found again on the screen.
 * Label puts a text on the fixture's canvas, and the tests read its layout, carets and ink. Layout
 * positions are measured from the middle of the rectangle, so a test adds 270 and 480, the middle
 * of the screen, to get a screen point.
 */
#include "Engine/Text/TextLayout.h"
#include "Engine/UI/CanvasFixture.h"

namespace Engine {
namespace {

struct TextTest : CanvasFixture {
    Text& Label(std::string_view size, std::string_view fields) {
        return *Show(fmt::format("components: [!RectTransform {{Size: {}}}, !Text {{{}}}]", size, fields))
                    .GetComponent<Text>();
    }

    // Joins the cells of all glyphs, starting from the first, so a text without glyphs makes at(0)
    // throw.
    static Rect Covered(Text& text) {
        const auto& glyphs = text.GetLayout().Glyphs();
        Rect covered = glyphs.at(0).Cell;
        for (const auto& glyph : glyphs) covered = covered.Union(glyph.Cell);
        return covered;
    }
};

TEST(MarkupTest, OnlyKnownWellFormedTagsAreTakenOut) {
    // Tag names match in either case and br becomes a line break. Unknown names, values that make
    // no sense and a lone closing tag stay in the text letter for letter.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<B>a</b><COLOR=#FF0000>b</Color><br>c", "ab\nc"},
        {"<sprite name=\"Big Coin\" color=#fff>5", "5"},
        {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
        {"<wide><color=loud><size=0><size=nan></u><><", "<wide><color=loud><size=0><size=nan></u><><"},
        {"<link=\"open>x", "x"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(Markup::Parse(text, 20).Plain, plain);
}

TEST(MarkupTest, ClosingATagBringsBackWhatItCovered) {
    // Closing tags need not nest: </b> ends the bold although a colour was opened after it, and
    // </color> then uncovers the red. The sizes are relative to the base of 20, so 150% gives 1.5
    // and 10 gives 0.5.
    const Markup markup = Markup::Parse("<color=red><size=150%><b><color=#00f>a</b></color>b<size=10>c", 20);
    ASSERT_EQ(markup.Runs.size(), 3u);
    EXPECT_TRUE(markup.Runs[0].Format.Bold);
    EXPECT_EQ(markup.Runs[0].Format.Ink, Color::BLUE);
    EXPECT_FALSE(markup.Runs[1].Format.Bold);
    EXPECT_EQ(markup.Runs[1].Format.Ink, Color::RED);
    EXPECT_EQ(markup.Runs[1].Format.Scale, 1.5f);
    EXPECT_EQ(markup.Runs[2].Format.Scale, 0.5f);
}

TEST_F(TextTest, WrapsAtWordsAndShrinksBeforeItBreaksOne) {
    Text& wrapped = Label("[100, 100]", "Text: Lantern Lantern, Size: 20");
    EXPECT_EQ(wrapped.GetLayout().LineCount(), 2);
    EXPECT_EQ(wrapped.GetLayout().FontSize(), 20);

    Text& shrunk = Label("[100, 100]", "Text: Geschwindigkeit, Size: 20");
    EXPECT_EQ(shrunk.GetLayout().LineCount(), 1);
    // The word is shrunk no further than needed: it still fills the width of 100 to within about
    // two units.
    EXPECT_NEAR(Covered(shrunk).width, 99, 1.1);

    // The same word in the same rectangle is now broken over two lines.
    shrunk.SetOverflow(TextOverflow::Overflow);
    EXPECT_EQ(shrunk.GetLayout().LineCount(), 2);
}

TEST_F(TextTest, FitsTheSizeThatItAsksFor) {
    Text& text = Label("0", "Text: \"Größe <size=140%>7</size> of 12\", Size: 23");
    // The width is set before the height is asked for, so that the height is that of the text at
    // its final width.
    text.GetRectTransform().SetSize(HORIZONTAL, text.PreferredSize(HORIZONTAL));
    text.GetRectTransform().SetSize(VERTICAL, text.PreferredSize(VERTICAL));
    EXPECT_EQ(text.GetLayout().LineCount(), 1);
    // A preferred size even slightly too small would show here as a second line or a smaller font.
    EXPECT_EQ(text.GetLayout().FontSize(), 23);
}

TEST_F(TextTest, AnEllipsisEndsWhatDoesNotFit) {
    Text& text =
        Label("[100, 30]", "Text: The keeper of the lantern, Size: 20, Overflow: Ellipsis, Alignment: TopRight");
    EXPECT_EQ(text.GetLayout().LineCount(), 1);
    EXPECT_EQ(text.GetLayout().Glyphs().back().Source->Lead, '.');
    EXPECT_LE(Covered(text).width, 100);
    // The rectangle is 100 by 30 about its middle, so its top right corner is (50, 15). The
    // shortened line must still be aligned there, dots included.
    EXPECT_LT(Distance(Covered(text).Max(), Vector2(50, 15)), 0.01f);
}

TEST_F(TextTest, IsCutWhenItsLettersCannotAllBeRead) {
    // The screen is 540 wide; each rectangle stands in its middle.
    const struct {
        std::string_view Size, Fields;
        bool Cut;
    } cases[] = {
        {"[200, 40]", "Text: Lantern, Size: 20", false},
        {"[100, 40]", "Text: Geschwindigkeit, Size: 20", false},  // Shrunk to fit.
        {"[100, 30]", "Text: The keeper of the lantern, Size: 20, Overflow: Ellipsis", true},
        {"[100, 40]", "Text: Geschwindigkeitsbegrenzung, Size: 20, Wrap: false, Overflow: Overflow", true},
        {"[40, 40]", "Text: Geschwindigkeitsbegrenzung, Size: 30", true},  // Too long even at the smallest shrink.
        {"[800, 40]", "Text: 23 Std 59 Min 23 Std 59 Min 23 Std 59 Min, Size: 40, Wrap: false",
         true},  // Past the edge.
    };
    // An ellipsis, letters outside the rectangle and letters outside the screen each count as cut;
    // shrinking alone does not.
    for (const auto& each : cases) EXPECT_EQ(Label(each.Size, each.Fields).IsCut(), each.Cut) << each.Fields;
}

TEST_F(TextTest, FindsLinksAndCaretsWhereTheLettersAre) {
    Text& text = Label("[400, 40]", R"(Text: 'Read <LINK="https://a.example/?q=1">this</link>', Alignment: Left)");
    // The caret stands on the edge before its letter, so one pixel to the right lands inside that
    // letter.
    const auto at = [&](size_t byte) { return text.CaretRect(byte).Center() + Vector2(270 + 1, 480); };
    // Bytes are counted in the plain text "Read this": 5 is the t that begins the link, 3 is the d
    // before it, and 9 is the end, past the last letter.
    EXPECT_EQ(text.LinkAt(at(5)), "https://a.example/?q=1");
    EXPECT_EQ(text.LinkAt(at(3)), std::nullopt);
    EXPECT_EQ(text.LinkAt(at(9)), std::nullopt);

    text.SetText("");
    // Without letters the caret stands where the first would begin, at the left edge of the 400
    // wide rectangle.
    EXPECT_EQ(text.CaretRect(0).x, -200);
}

TEST_F(TextTest, ItsInkOnTheScreenIsOnlyWhereItsLettersAre) {
    // The rectangle is 400 wide about the middle of the screen, and the word is short and on the left.
    Text& text = Label("[400, 40]", "Text: Skip, Size: 24, Alignment: Left");
    const std::optional<Rect> ink = text.InkScreenRect();
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->x, 270 - 200, 1);
    EXPECT_GT(ink->width, 20);
    EXPECT_LT(ink->width, 100);
    EXPECT_NEAR(ink->Center().y, 480, 4);

    text.SetText("");
    // Without letters there is no rectangle at all, rather than one of no size.
    EXPECT_EQ(text.InkScreenRect(), std::nullopt);
}

}  // namespace
}  // namespace Engine
