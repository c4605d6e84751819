/*
 * Checks how one text of remote data is read as a boolean, a number, a child value or a vector,
 * and how debug overrides change a bundle. The tables share one pattern: FromText wraps the text
 * and the typed readers are then called on the value, so an unreadable text shows up at the reader
 * as a RemoteValueFormatException, not when the value is made. An empty optional in a row stands
 * for that refusal, or for a child that is not found.
 */
#include <gmock/gmock.h>

#include <variant>

#include "Korrin/RemoteData/ARemoteDataProvider.h"
#include "Korrin/RemoteData/RemoteDataValue.h"

namespace Korrin {
namespace {

// The empty text counts as false, while a quoted or padded word is refused: nothing is stripped
// before the text is compared.
TEST(RemoteDataValueTest, ReadsBooleansByTheirPatternsWhateverTheCase) {
    struct Case {
        std::string Text;
        std::optional<bool> Expected;  ///< None: not a boolean.
    };
    for (const Case& test :
         {Case{"TRUE", true}, Case{"Yes", true}, Case{"on", true}, Case{"1", true}, Case{"t", true}, Case{"", false},
          Case{"OFF", false}, Case{"n", false}, Case{"0", false}, Case{"False", false}, Case{"2", std::nullopt},
          Case{"\"true\"", std::nullopt}, Case{" true", std::nullopt}}) {
        const RemoteDataValue value = RemoteDataValue::FromText(test.Text);
        if (test.Expected) {
            EXPECT_EQ(value.BooleanValue(), *test.Expected) << test.Text;
        } else {
            EXPECT_THROW(value.BooleanValue(), RemoteValueFormatException) << test.Text;
        }
    }
}

// Numbers as the invariant culture writes them: separators, signs on either side, parentheses, an exponent and the
// neutral currency sign; a fraction or a size that the type cannot hold does not parse.
TEST(RemoteDataValueTest, ReadsNumbersInEveryInvariantStyle) {
    struct Case {
        std::string Text;
        std::optional<int> Int;
        std::optional<int64_t> Long;
        std::optional<double> Double;
    };
    for (const Case& test : {
             // A fraction of zero is still whole, so 1.0 reads as the integer 1. The limits differ
             // by type: 2147483648 is 2^31, one past the int range, and 9223372036854775808 is
             // 2^63, one past the int64_t range, which leaves only the floating-point readers.
             Case{"1,000", 1000, 1000, 1000},
             Case{"  -5  ", -5, -5, -5},
             Case{"5-", -5, -5, -5},
             Case{"(42)", -42, -42, -42},
             Case{"+7", 7, 7, 7},
             Case{"1.0", 1, 1, 1},
             Case{"1.5", std::nullopt, std::nullopt, 1.5},
             Case{"1e3", 1000, 1000, 1000},
             Case{"-2.5E-1", std::nullopt, std::nullopt, -0.25},
             Case{"\u00a412.50", std::nullopt, std::nullopt, 12.5},
             Case{"2147483647", 2147483647, 2147483647, 2147483647},
             Case{"-2147483648", -2147483647 - 1, -2147483648LL, -2147483648.0},
             Case{"2147483648", std::nullopt, 2147483648LL, 2147483648.0},
             Case{"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
             Case{".5", std::nullopt, std::nullopt, 0.5},
             Case{"", std::nullopt, std::nullopt, std::nullopt},
             Case{"abc", std::nullopt, std::nullopt, std::nullopt},
             Case{",5", std::nullopt, std::nullopt, std::nullopt},
             Case{"1 2", std::nullopt, std::nullopt, std::nullopt},
             Case{"--1", std::nullopt, std::nullopt, std::nullopt},
             Case{"\"3\"", std::nullopt, std::nullopt, std::nullopt},
         }) {
        const RemoteDataValue value = RemoteDataValue::FromText(test.Text);
        if (test.Int) {
            EXPECT_EQ(value.IntValue(), *test.Int) << test.Text;
        } else {
            EXPECT_THROW(value.IntValue(), RemoteValueFormatException) << test.Text;
        }
        if (test.Long) {
            EXPECT_EQ(value.LongValue(), *test.Long) << test.Text;
        } else {
            EXPECT_THROW(value.LongValue(), RemoteValueFormatException) << test.Text;
        }
        if (test.Double) {
            EXPECT_DOUBLE_EQ(value.DoubleValue(), *test.Double) << test.Text;
            EXPECT_FLOAT_EQ(value.FloatValue(), static_cast<float>(*test.Double)) << test.Text;
        } else {
            EXPECT_THROW(value.DoubleValue(), RemoteValueFormatException) << test.Text;
        }
    }
}

TEST(RemoteDataValueTest, FindsChildValuesByPath) {
    const RemoteDataValue value = RemoteDataValue::FromText(R"({"a": {"b": 3, "list": [1, {"c": "x"}]}})");
    struct Case {
        std::string Path;
        std::optional<std::string> Text;
    };
    // The path a.list[1].c steps into the object a, its list and the second element there. The
    // child keeps its JSON form, so x comes back with its quotes, and a blank path gives the whole
    // value. Asking for a child of the number at a.b finds nothing and does not throw.
    for (const Case& test :
         {Case{"a.b", "3"}, Case{"a.c", std::nullopt}, Case{"a.list[1].c", "\"x\""}, Case{"a.list[2]", std::nullopt},
          Case{"a.b.c", std::nullopt}, Case{"  ", value.StringValue()}}) {
        const std::optional<RemoteDataValue> child = value.TryGetChildValue(test.Path);
        // Must end the test on a mismatch, because the next line dereferences test.Text whenever
        // there is a child.
        ASSERT_EQ(child.has_value(), test.Text.has_value()) << test.Path;
        if (child) EXPECT_EQ(child->StringValue(), *test.Text) << test.Path;
    }
    EXPECT_FALSE(RemoteDataValue::FromText("not json").TryGetChildValue("a"));
    // A quoted number is accepted as an element and a third element is ignored; a list of one
    // gives the zero vector.
    EXPECT_EQ(RemoteDataValue::FromText("[1.5, \"2\", 3]").Vector2Value(), Vector2(1.5F, 2));
    EXPECT_EQ(RemoteDataValue::FromText("[1]").Vector2Value(), Vector2(0, 0));
}

/// A provider of live tests, which applies the debug overrides to the bundles it delivers.
class LiveTestProvider final : public ARemoteDataProvider {
public:
    using ARemoteDataProvider::ApplyDebugOverrides;
};

TEST(RemoteDataValueTest, AKeyEndingInTestWinsOverTheDebugOverrides) {
    // The override takes x from 1 to 5. It would take y to 6, but the entry y_TEST puts 7 there
    // and stays in the bundle itself.
    RemoteDataBundle bundle({{"x", "1"}, {"y", "1"}, {"y_TEST", "7"}, {"debug_overrides", R"({"x": 5, "y": 6})"}});
    LiveTestProvider::ApplyDebugOverrides(bundle);
    EXPECT_EQ(bundle.DataEntries().at("x"), "5");
    EXPECT_EQ(bundle.DataEntries().at("y"), "7");
    EXPECT_EQ(bundle.DataEntries().at("y_TEST"), "7");
}

}  // namespace
}  // namespace Korrin
