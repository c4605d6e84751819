/*
 * References to localized strings are read from content, given terms and parameters, and turned
 * into text through a small English table. The helpers are tried on a bare reference first and
 * then on a Text label, where a parameter can be stored without changing what is shown. Each test
 * adds the locale and its table before it resolves a term.
 */
#include "Korrin/Localization/LocalizedStringExtensions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"

namespace Korrin {

// Carries a list of parameters so that the tests can read it from text, where the tag of each
// entry picks the concrete parameter class.
class GreetingDefinition final : public Asset {
    REFLECTED(GreetingDefinition);

public:
    std::vector<Ref<ILocalizedStringParam>> Params;
};

REFLECT(GreetingDefinition, Asset) {
    FIELD(Params);
}

namespace {

using LocalizedStringExtensionsTest = KorrinTest;
using namespace LocalizedStringExtensions;

// Older assets wrote the colours without the underscore; both spellings read, and a colour given alone is in use.
TEST_F(LocalizedStringExtensionsTest, AColouredReferenceReadsItsColoursUnderEitherSpelling) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/Gate", "!StringTable {Entries: {Yes: Yes}}");
    for (const char* fields : {"_Color: '#ff0000', _UseSecondaryColor: false, _SecondaryColor: '#00ff00'",
                               "Color: '#ff0000', UseSecondaryColor: false, SecondaryColor: '#00ff00'"}) {
        const auto setup = LoadText<ConfirmationWindowSetup>(
            fmt::format("!ConfirmationWindowSetup {{YesTerm: {{Term: Gate/Yes, {}}}}}", fields));
        const ColoredLocalizedString& term = setup->YesTerm();
        EXPECT_TRUE(term.UseColor()) << fields;
        EXPECT_EQ(term.GetColor(), Color::RED) << fields;
        // Switching the second colour off does not drop it: its value is still read and returned.
        EXPECT_FALSE(term.UseSecondaryColor()) << fields;
        EXPECT_EQ(term.SecondaryColor(), Color::GREEN) << fields;
    }
}

TEST_F(LocalizedStringExtensionsTest, ParametersFillAString) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/Gate", "!StringTable {Entries: {Hail: \"Hail, {title} {name}\", Keeper: Keeper}}");
    auto params = LoadText<GreetingDefinition>(R"(!GreetingDefinition
Params:
  - !StringLocalizedStringParam {Key: name, Value: Ada}
  - !TermLocalizedStringParam {Key: title, LocalizedString: Gate/Keeper})")
                      ->Params;
    LocalizedString hail("Gate/Hail"), empty;
    // The string parameter goes in as written, while the term parameter is looked up first, so
    // Gate/Keeper becomes "Keeper" before it fills {title}.
    EXPECT_EQ(WithLocalizedParameters(hail, params), "Hail, Keeper Ada");
    // A reference without a term gives no text, and the parameters are not left behind in it
    // either.
    EXPECT_EQ(WithLocalizedParameters(empty, params), "");
    EXPECT_TRUE(empty.Variables().empty());
    // Repeats the key "name". Two values for one placeholder are refused with an exception instead
    // of letting the last one win.
    params.push_back(params[0]);
    EXPECT_THROW(WithLocalizedParameters(hail, params), std::invalid_argument);
}

TEST_F(LocalizedStringExtensionsTest, TermsAndParametersReachTheReferenceAndItsLabel) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/Gate", "!StringTable {Entries: {Count: \"{n} left\", Sub/Line: Deep}}");
    LocalizedString reference;
    EXPECT_EQ(GetTerm(reference), std::nullopt);
    // The entry's own key contains a slash, so only the first slash of "Gate/Sub/Line" parts the
    // table from the entry.
    SetTerm(reference, "Gate", "Sub/Line");
    EXPECT_EQ(GetTerm(reference), "Gate/Sub/Line");
    EXPECT_EQ(reference.ToString(), "Deep");
    // Without a slash there is no table to take from the term, so the reference keeps the one it
    // had.
    SetTerm(reference, "NoSlash");
    EXPECT_EQ(GetTerm(reference), "Gate/Sub/Line");

    Text& label = *Spawn("components: [!RectTransform {}, !Text {}]").GetComponent<Text>();
    LocalizeStringEventExtensions::SetTerm(label, "Gate/Count");
    // The last argument says whether the label is redrawn at once. With false the 2 is stored but
    // "3 left" stays, until OnLocalize builds the text again and shows "2 left".
    LocalizeStringEventExtensions::SetParameterValue(label, "n", 3, true);
    EXPECT_EQ(label.GetText(), "3 left");
    LocalizeStringEventExtensions::SetParameterValue(label, "n", 2, false);
    EXPECT_EQ(label.GetText(), "3 left");
    LocalizeStringEventExtensions::OnLocalize(label);
    EXPECT_EQ(label.GetText(), "2 left");
}

}  // namespace
}  // namespace Korrin
