/*
 * Pins down how numbers, times and texts are written and read, mostly as tables of input and
 * expected output. Number patterns are tried alone through FormatNumber and then inside the items
 * of Format. A run of random patterns checks that a bad one never throws. The rest covers the
 * string helpers, where many cases turn on text being UTF-8, so that bytes and characters differ
 * in number.
 */
#include "Engine/Format/Format.h"

#include <gmock/gmock.h>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"

namespace Engine {
namespace {

TEST(FormatTest, WritesNumbersByPattern) {
    // Rounding goes by the decimal digits: 2.675 is stored slightly below itself, yet F2 gives
    // 2.68. A value that rounds to zero loses its sign, and with sections it takes the third one,
    // so -0.2 gives "none;", whose quoted semicolon separates nothing. Commas right before the
    // point divide by a thousand each, so "0,,.0M" makes 1.2M of 1234567, while commas after the
    // point do nothing. Literals stand between digits filled from the right, as in 123-45.
    const std::tuple<FormatArgument, const char*, const char*> cases[] = {
        {0.15f * 100, "", "15"},
        {0.15f * 100, "R", "15.000001"},
        {16777216.0f, "", "16777216"},
        {0.00001, "", "1E-05"},
        {INT64_MIN, "", "-9223372036854775808"},
        {1e15, "G15", "1E+15"},
        {123.456, "G4", "123.5"},
        {999999.5, "N0", "1,000,000"},
        {-1234, "N", "-1,234.00"},
        {2.675, "F2", "2.68"},
        {-0.04, "F1", "0.0"},
        {0.005, "F2", "0.01"},
        {0.1234f, "P1", "12.3 %"},
        {-7, "D2", "-07"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {99960.0, "E2", "1.00E+005"},
        {2.5f, "0.##", "2.5"},
        {1.999, "0.##", "2"},
        {0.5, "#.0#", ".5"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "0.0,,M", "1234567.0M"},
        {1234567, "0,,.0M", "1.2M"},
        {0.256, "0%", "26%"},
        {-5, "x000", "-x005"},
        {12345, "0-00", "123-45"},
        {12345, "0.0e+00", "1.2e+04"},
        {3, "+0;(0);'none;'", "+3"},
        {-3, "+0;(0);none", "(3)"},
        {-0.2, "+0;(0);'none;'", "none;"},
        {NAN, "N0", "NaN"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(FormatNumber(value, pattern, Culture::Invariant()), expected) << pattern;
    }
    EXPECT_EQ(FormatNumber(1234.5, "N1", Culture::ForLanguage("de-AT")), "1.234,5");
}

TEST(FormatTest, FillsItemsAndCopiesWhatItCannot) {
    EXPECT_EQ(Format("{1:0.##} of {0}, {2}", 10, 2.5f, true), "2.5 of 10, True");
    // Widths count characters, not bytes: "für" has three characters in four bytes, so a width of
    // 4 adds one blank. A negative width puts it behind the text.
    EXPECT_EQ(Format("[{0,4}|{0,-4}]", "für"), "[ für|für ]");
    EXPECT_EQ(Format("{{{0}}} {1:mm\\:ss}", 'x', TimeSpan::FromSeconds(65)), "{x} 01:05");
    // Only argument 0 is given. Items with an unknown index, a name, an absurd width or no closing
    // brace are copied as they stand.
    EXPECT_EQ(Format("{1} {-1} {name} {0,99999999} } {0", 1), "{1} {-1} {name} {0,99999999} } {0");
}

TEST(FormatTest, NoPatternIsAnError) {
    constexpr std::string_view SYMBOLS = "00##.,;%'\"\\Ee+-XGDNdMyfFzK9{}:";
    const FormatArgument values[] = {0, -1234567, 1e308, -1e-40f, TimeSpan::MIN, DateTime::MAX};
    // A fixed seed makes a failing pattern come up again on the next run.
    RandomGenerator random(1);
    for (int i = 0; i < 3000; ++i) {
        // Patterns have zero to seven symbols. Braces are among them, so a pattern can also end
        // its item early or open another.
        std::string pattern(random.Index(8), ' ');
        for (char& symbol : pattern) symbol = SYMBOLS[random.Index(SYMBOLS.size())];
        for (const FormatArgument& value : values) ASSERT_NO_THROW(Format("{0:" + pattern + "}", value)) << pattern;
    }
}

TEST(StringsTest, SplitsAndChangesText) {
    EXPECT_THAT(Strings::Split("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Strings::Split("--a--b", "--", Strings::EmptyParts::Skip), testing::ElementsAre("a", "b"));
    // Text put in is not searched again, or this would never end; an empty search text changes
    // nothing.
    EXPECT_EQ(Strings::Replace("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
    // The ß stays, as its usual capital form is two letters.
    EXPECT_EQ(Strings::ToUpper("größe_{€}"), "GRÖßE_{€}");
    // A lead byte with nothing after it becomes the replacement character instead of being dropped
    // or read past the end.
    EXPECT_EQ(Strings::ToUtf16("aä€😀\xC3"), u"aä€😀\uFFFD");
    EXPECT_EQ(Strings::FromUtf16(u"aä€😀"), "aä€😀");
}

// What a name shown to other players may not hide: characters that show nothing, and texts of nothing but blanks.
TEST(StringsTest, TellsHiddenCharactersAndTextsThatShowNothing) {
    // The two answers are independent: a lone variation selector shows nothing but is not counted
    // as hidden, while a zero-width space between letters is hidden in a text that does show.
    struct Case {
        const char* Text;
        bool Hidden;
        bool Nothing;
    } cases[] = {
        {"Ann Lee", false, false},
        {"Zoë 🐉", false, false},
        {"❤\uFE0F", false, false},  // a variation selector only chooses how the heart looks
        {"", false, true},
        {"   ", false, true},
        {"\u3000\u00A0\u2800", false, true},  // ideographic, no-break and Braille blanks
        {"\uFE0F\uFE0F", false, true},
        {"A\u200BB", true, false},  // zero-width space
        {"\u200D\u200D", true, true},
        {"Ann\u00AD", true, false},    // soft hyphen
        {"\u3164\u3164", true, true},  // Hangul filler
        {"x\u202Ey", true, false},
        {"x\U000E0041", true, false},  // a tag
        {"a\tb", true, false},
        {"a\u0085b", true, false},  // a C1 control
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Strings::HasHiddenCharacters(test.Text), test.Hidden) << test.Text;
        EXPECT_EQ(Strings::ShowsNothing(test.Text), test.Nothing) << test.Text;
    }
}

TEST(StringsTest, ParsesWholeTextsOnly) {
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    EXPECT_EQ(Strings::ParseDouble("-1.5e3"), -1500);
    // The last of these is one more than the largest int, and it is refused rather than cut to
    // fit.
    for (const char* bad : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(Strings::ParseInt(bad)) << bad;
}

}  // namespace
}  // namespace Engine
