/*
 * Checks how numbers and durations become the text a player reads. The helper functions are called
 * directly, while the configurable formatters are loaded from short YAML texts, so those cases
 * cover the option names as well as the result. ExpectNumbers runs a list of values through one
 * formatter; the duration tests walk tables of inputs and expected texts. Decimal marks follow the
 * current Culture, which is shared state, so the test that switches to German puts the earlier one
 * back.
 */
#include "Engine/Format/Culture.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"
#include "Korrin/Utils/Helpers/FormatHelper.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"
#include "Korrin/Utils/TimeFormatting/ToggleableTimeFormatter.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

class FormattingTest : public EngineTest {
protected:
    using Number = std::variant<int, float, double>;

    // The variant keeps the C++ type a case is written with, and std::visit hands that type on to
    // FormatValue. The type matters: with the same options the large number formatter turns the
    // int 999999 into 1,000K and the double 999999.0 into 1.0M.
    void ExpectNumbers(const std::string& yaml, const std::vector<std::pair<Number, std::string>>& cases) {
        const auto formatter = LoadText<ABaseNumberFormatterDefinition>(yaml);
        for (const auto& [number, text] : cases) {
            EXPECT_EQ(std::visit([&](auto value) { return formatter->FormatValue(value); }, number), text) << yaml;
        }
    }
};

TEST_F(FormattingTest, GroupsOnlyTheDigitsBeforeThePoint) {
    EXPECT_EQ(FormatHelper::FormatNumber("1234567890123456", 0, ","), "1,234,567,890,123,456");
    EXPECT_EQ(FormatHelper::FormatNumber(-123456, 2, ". "), "-123. 456.00");
    // The decimal count is a minimum: two pads 1234.5 to 1,234.50 further down, but does not cut
    // 1.23456.
    EXPECT_EQ(FormatHelper::FormatNumber(1.23456, 2, ","), "1.23456");
    EXPECT_EQ(FormatHelper::FormatNumber(1e15, 2, ","), "1E+15");
    EXPECT_EQ(FormatHelper::FormatLargeNumber(1234.567f), "1,234.567");
    EXPECT_EQ(FormatHelper::FormatLargeNumber(int64_t{123456}), "123,456");
    EXPECT_EQ(FormatHelper::FormatLargeNumber(int64_t{-999}), "-999");
    EXPECT_EQ(FormatHelper::FormatLargeNumber(1000, 0, false), "1000");

    // The core works in the builder that it is given, and the shared builders hold the last text made in them.
    std::string builder = "1234.5";
    EXPECT_EQ(&FormatHelper::FormatNumber(&builder, 2, ","), &builder);
    EXPECT_EQ(builder, "1,234.50");
    EXPECT_EQ(FormatHelper::FormatNumber(7, 2, ","), StringHelper::StringBuilder());
    EXPECT_EQ(StringHelper::AddLeadingChars("7", '0', 3), "007");
    EXPECT_EQ(StringHelper::StringBuilder(), "007");
    StringHelper::ResetStringBuilder();
    EXPECT_TRUE(StringHelper::StringBuilder().empty());
    EXPECT_EQ(DateTimeHelper::TimeToStringRelevantValues(90 * 60, ""), "1h30m");
    EXPECT_EQ(DateTimeHelper::StringBuilder(), "1h30m");
}

TEST_F(FormattingTest, TheGeneralNumberFormatter) {
    const std::string plain = "!NumberFormatterDefinition {";
    const std::string grouped = plain + "AddThousandsSeparator: true, ThousandsSeparator: ',', ";
    ExpectNumbers(plain + "}", {{1234567, "1234567"}, {3.14159f, "3.14159"}, {NAN, "-"}});
    ExpectNumbers(grouped + "RoundingMode: Nearest, MinDecimalDigits: 1, MaxDecimalDigits: 2}",
                  {{1234567.891, "1,234,567.89"}, {3.0f, "3.0"}, {-123456, "-123,456.0"}});
    // The steps run in order: 0.1234 times 100 is 12.34, rounded to 12.3, then signed, and the
    // prefix and suffix go around the sign. Zero counts as positive for the forced sign.
    ExpectNumbers(plain + "ForcedSign: true, MultiplyBy100: true, RoundingMode: Nearest, MaxDecimalDigits: 1, " +
                      "AddPrefix: true, Prefix: '(', AddSuffix: true, Suffix: '%)'}",
                  {{0.1234f, "(+12.3%)"}, {0, "(+0%)"}, {-0.5, "(-50%)"}});
    ExpectNumbers(plain + "ForcedSign: true, Magnitude: true}", {{-4, "+4"}, {-2.5, "+2.5"}, {3, "+3"}});
    // AsChange reads the value as a factor and shows its distance from one: 0.65 - 1 = -0.35,
    // times 100 is -35%.
    ExpectNumbers(
        plain + "AsChange: true, MultiplyBy100: true, ForcedSign: true, RoundingMode: Nearest, AddSuffix: true, " +
            "Suffix: '%'}",
        {{0.65f, "-35%"}, {1, "+0%"}, {1.5, "+50%"}});
    // A stat of ten or more reads whole; a smaller one keeps the decimal that tells one level from the next.
    ExpectNumbers(plain + "RoundingMode: Nearest, MinDecimalDigits: 1, MaxDecimalDigits: 1, WholeFrom: 10}",
                  {{12.34f, "12"}, {-11.6, "-12"}, {5.5f, "5.5"}, {10, "10"}, {7, "7.0"}});
    ExpectNumbers(plain + "WholeFrom: 10}", {{12.6, "13"}, {3.25f, "3.25"}});
    // The value is divided by 1000 until it is under the threshold, and here a decimal is kept
    // only below ten units. Two-letter units start with AA at 1e15, so 1e93 lies 26 steps of 1000
    // further on and is BA. Negative values are not shortened, unlike in the large number
    // formatter.
    ExpectNumbers(grouped + "LargeNumberNotation: true, Threshold: 1000, RoundingMode: Floor}",
                  {{999, "999"},
                   {1000, "1K"},
                   {1234, "1.2K"},
                   {123456789, "123M"},
                   {2.5e15, "2.5AA"},
                   {1.5e93, "1.5BA"},
                   {-5000, "-5,000"},
                   {INFINITY, "Infinity"}});
    // The default limit is much higher than 1000: 1234567 stops after one division, while 5e9
    // needs two.
    ExpectNumbers(grouped + "LargeNumberNotation: true}", {{1234567, "1,234.567K"}, {5e9, "5,000M"}});
    ExpectNumbers(plain + "LargeNumberNotation: true, Threshold: 0}", {{5000, "5000"}});
}

TEST_F(FormattingTest, TheGeneralNumberFormatterWritesThePlayersDecimals) {
    const Culture& before = Culture::Current();
    Culture::SetCurrent(Culture::German());
    const std::string plain = "!NumberFormatterDefinition {RoundingMode: Nearest, MaxDecimalDigits: 1";
    ExpectNumbers(plain + "}", {{2.84f, "2,8"}, {40, "40"}, {INFINITY, "Infinity"}});
    ExpectNumbers(plain + ", AddSuffix: true, Suffix: s}", {{2.5, "2,5s"}});
    // Groups written with the comma would read as decimals: they take the language's own separator.
    ExpectNumbers(plain + ", AddThousandsSeparator: true, ThousandsSeparator: ','}",
                  {{1234567.25, "1.234.567,2"}, {1234567, "1.234.567"}});
    ExpectNumbers(plain + ", LargeNumberNotation: true, Threshold: 1000}", {{1234, "1,2K"}});
    // Both formatters follow one rule.
    ExpectNumbers("!LargeNumberFormatterDefinition {Threshold: 1000}",
                  {{1240, "1,2K"}, {12400, "12K"}, {1234567.0, "1,2M"}});
    ExpectNumbers("!LargeNumberFormatterDefinition {}", {{1234567, "1.234K"}, {999999, "999.999"}});
    // The other tests in this file expect a point before the decimals, so the German culture must
    // not stay current after this one.
    Culture::SetCurrent(before);
}

TEST_F(FormattingTest, TheLargeNumberFormatter) {
    const std::string large = "!LargeNumberFormatterDefinition {";
    // By default a number is shortened from a million on and its decimals are cut, not rounded:
    // 12345678901 is 12,345.678 million and reads 12,345M. NaN is spelt out here, while the
    // general formatter writes a dash.
    ExpectNumbers(large + "}", {{999999, "999,999"},
                                {1000000, "1,000K"},
                                {-1500000, "-1,500K"},
                                {12345678901.0, "12,345M"},
                                {NAN, "NaN"},
                                {-INFINITY, "-Infinity"}});
    ExpectNumbers(large + "Threshold: 1000}", {{1000, "1.0K"}, {1500.0f, "1.5K"}, {999999, "999K"}, {1e15, "1.0AA"}});
    ExpectNumbers(large + "Threshold: 1000, RoundingMode: Nearest}", {{999999, "1,000K"}, {999999.0, "1.0M"}});
    ExpectNumbers(large + "Threshold: 1000, ShortNotationLimit: 2}", {{5e12, "5,000,000M"}});
    ExpectNumbers(large + "Threshold: 0}", {{123456789, "123,456,789"}, {5000.5, "5,000"}});
    ExpectNumbers(large + "Threshold: 100}", {{500, "0.5K"}, {50.0, "50"}, {0.0, "0"}});
    // 500 divided once is 0.5, which is below the threshold. Ceil acts on the one decimal that is
    // kept, so it does not lift 0.5 to 1.
    ExpectNumbers(large + "Threshold: 1, RoundingMode: Ceil}", {{500.0, "0.5K"}});
}

TEST_F(FormattingTest, DurationsInEveryDisplayFormat) {
    // A row holds the texts in the order of the TimeDisplayFormat values 0 to 4, because the loop
    // below casts its counter to that enum. A TimeSpan of three numbers is hours, minutes and
    // seconds; a fourth in front adds days. For a negative span the second format yields nothing
    // and the digital one stays at 00:00.
    const std::pair<TimeSpan, std::array<std::string, 5>> cases[] = {
        {{1, 2, 3, 4}, {"01d 02h 03m 04s", "1d 2h 3m 4s", "1d 02h", "1d", "01:02:03:04"}},
        {{1, 0, 5, 0}, {"01d 00h 05m 00s", "1d 5m", "1d 00h", "1d", "01:00:05:00"}},
        {{0, 1, 1}, {"00d 00h 01m 01s", "1m 1s", "1m 01s", "1m", "01:01"}},
        {{0, 0, -5}, {"00d 00h 00m -05s", "", "-5s", "-5s", "00:00"}},
    };
    for (const auto& [span, texts] : cases) {
        for (int format = 0; format < 5; ++format) {
            EXPECT_EQ(DateTimeHelper::ToFormattedString(span, TimeDisplayFormat(format), " "), texts[format]);
        }
    }
    EXPECT_EQ(DateTimeHelper::TimeToStringHighestOne(59.9996), "1m");
    EXPECT_EQ(DateTimeHelper::FormatTimeIntervalDigital(59.9f), "00:59");
    EXPECT_EQ(DateTimeHelper::FormatTimeIntervalDigital(360125), "100:02:05");
    EXPECT_EQ(DateTimeHelper::FormatTimeIntervalDigital(-1), "00:00");
    EXPECT_THROW(DateTimeHelper::TimeToString(NAN, " "), std::invalid_argument);
    EXPECT_EQ(DateTimeHelper::ToEpochTimeInSeconds(DateTimeHelper::FromEpochTime(-500)), 0);
}

TEST_F(FormattingTest, TimeFormatters) {
    // The highest parts are counted from the first that is not zero, and zeros after it use up
    // places, so 2 hours and 30 seconds read 2h 0m. In the toggleable formatter a disabled part
    // flows into the next lower one: 1h 2m 3s without hours is 62m 3s.
    const std::tuple<std::string, TimeSpan, std::string> cases[] = {
        {"!DigitalTimeFormatter {}", {1, 0, 0, 0}, "01:00:00:00"},
        {"!DigitalTimeFormatter {Divider: ''}", {0, 5, 7}, "0507"},
        {"!HighestNTimeFormatter {}", {2, 0, 30}, "2h 0m"},
        {"!HighestNTimeFormatter {PartsCount: 3}", {0, 0, -5}, "-5s"},
        {"!HighestNTimeFormatter {PartsCount: 3, RemoveTrailingZeroes: true}", {125, 0, 0, 9}, "125d"},
        {"!HighestNTimeFormatter {LeadingZero: true, PartSuffix: ' ', HoursText: Std}", {1, 2, 3, 4}, "01 d 02 Std"},
        {"!ToggleableTimeFormatter {}", {}, "0d 0h 0m 0s"},
        {"!ToggleableTimeFormatter {HideIfZeroHours: true, LeadingZeroSeconds: true}", {1, 0, 3, 4}, "1d 3m 04s"},
        {"!ToggleableTimeFormatter {EnableDays: false, HideIfZeroHours: true}", {24, 5, 0}, "24h 5m 0s"},
        {"!ToggleableTimeFormatter {EnableDays: false, EnableHours: false}", {1, 2, 3}, "62m 3s"},
        {"!ToggleableTimeFormatter {EnableDays: false, EnableHours: false, EnableMinutes: false}",
         {0, 0, 1, 30},
         "90s"},
        {"!ToggleableTimeFormatter {EnableDays: false, EnableHours: false, EnableMinutes: false, EnableSeconds: false}",
         {1, 2, 3, 4},
         ""},
    };
    for (const auto& [yaml, span, text] : cases) EXPECT_EQ(LoadText<ATimeFormatter>(yaml)->Format(span), text) << yaml;

    const auto toggleable = LoadText<ToggleableTimeFormatter>("!ToggleableTimeFormatter {}");
    EXPECT_THROW(toggleable->GetPart({0, 0, 1}, TimePart(4)), std::out_of_range);
    EXPECT_THROW(ATimeFormatter::GetPartRaw({0, 0, 1}, TimePart(-1)), std::out_of_range);
}

}  // namespace
}  // namespace Korrin
