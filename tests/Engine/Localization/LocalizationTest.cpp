/*
 * Runs localized strings through two small languages, English and German, that the fixture sets up
 * as content. It checks terms looked up directly, labels that follow their string when the
 * language or a variable changes, and the content check that reports bad terms. SpeakGerman
 * switches the language halfway through a test, so the same string object is asked before and
 * after.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Localization/Localization.h"

#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasFixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct LocalizationTest : CanvasFixture {
    LocalizationTest() {
        AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
        AddContent("Locales/de", "!Locale {EnglishName: German, NativeName: Deutsch}");
        // The entries differ in word order and in their placeholders, so a text that was not
        // looked up again after a switch is easy to tell.
        AddContent("Strings/en/Shop", R"(!StringTable
Entries: {Gems: gems, Offers/Price: "{n:N1} {what}", Days: "{n:plural:a day|{n} days} {0} {"})");
        AddContent("Strings/de/Shop", R"(!StringTable
Entries: {Gems: Juwelen, Offers/Price: "{what}: {n:N1}", Days: "{n} Tage"})");
    }

    // The name has a region and an encoding that no locale here has, so this also relies on
    // falling back to plain "de".
    static void SpeakGerman() { Localization::SelectLocale(*Localization::FindLocale("de_AT.UTF-8")); }
};

// A variable whose value can change after it is handed over. Setting Count alone tells nobody;
// ValueChanged has to be dispatched for a label to follow.
struct Counter final : IStringVariable {
    FormatArgument SourceValue() const override { return Count; }
    int Count = 1;
};

TEST_F(LocalizationTest, VariablesNestedStringsAndNumbersFollowTheLanguage) {
    const auto price =
        LocalizedString("Shop/Offers/Price").With("n", 1234.5).With("what", LocalizedString("Shop/Gems"));
    // Nothing is fixed when the string is built: the nested string and the number are both worked
    // out on each ToString, in the language of that moment.
    EXPECT_EQ(price.ToString(), "1,234.5 gems");
    SpeakGerman();
    EXPECT_EQ(price.ToString(), "Juwelen: 1.234,5");
    // A value that looks like a placeholder is put in as plain text and not filled again.
    EXPECT_EQ(price.With("what", "{n}").ToString(), "{n}: 1.234,5");
}

TEST_F(LocalizationTest, ALabelFollowsItsStringUntilItIsGivenPlainText) {
    Text& label = *Show("components: [!Text {String: Shop/Days}]").GetComponent<Text>();
    const Ref<Counter> counter = New<Counter>();
    label.SetVariable("n", counter);
    // The stray "{0}" and "{" match no variable and stay as written.
    EXPECT_EQ(label.GetText(), "a day {0} {");

    counter->Count = 3;
    counter->ValueChanged.Dispatch(*counter);
    EXPECT_EQ(label.GetText(), "3 days {0} {");

    SpeakGerman();
    EXPECT_EQ(label.GetText(), "3 Tage");

    label.SetText("Plain");
    Localization::SelectLocale(*Localization::FindLocale("en"));
    // Once plain text is set, a change of language must not bring the old string back.
    EXPECT_EQ(label.GetText(), "Plain");
}

TEST_F(LocalizationTest, EmptyAndUnknownReferences) {
    EXPECT_EQ(LocalizedString("NoSlash").ToString(), "Undefined Term");
    EXPECT_EQ(LocalizedString::EMPTY.ToString(), "");
    EXPECT_EQ(LocalizedString("Shop/Nothing").ToString(), "Shop/Nothing");
    // Only the well-formed term that is not found logs an error; the one without a slash and the
    // empty one stay quiet.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Shop/Nothing")));
}

TEST_F(LocalizationTest, AnOlderAssetsTermReadsUnderEachOfItsNames) {
    for (const std::string name : {"Term", "_LegacyTerm", "_Term", "_term", "term", "mTerm"}) {
        const std::string label = "components: [!Text {String: {" + name + ": Shop/Gems, Fallback: none}}]";
        AddContent("Label" + name, label);
        // Spawned as well as added: this shows the term is read, while the check below shows the
        // old names are not reported as mistakes.
        EXPECT_EQ(Spawn(label).GetComponent<Text>()->GetText(), "gems") << name;
    }
    EXPECT_THAT(Assets::CheckAll(), testing::IsEmpty());

    // Beside a term, the older one is set over it, as any term is: one without a "/" leaves the term as it is.
    const auto read = [serializer = New<JsonSerializer>()](const std::string& json) {
        return serializer->FromJson<LocalizedString>(Json::Parse(json)).Term();
    };
    EXPECT_EQ(read(R"({"Term": "Shop/Gems", "mTerm": "Shop/Days"})"), "Shop/Days");
    EXPECT_EQ(read(R"({"Term": "Shop/Gems", "_LegacyTerm": "Days"})"), "Shop/Gems");
}

TEST_F(LocalizationTest, MissingKeysAreContentMistakes) {
    AddContent("Label", "components: [!Text {String: Shop/Gams}]");
    AddContent("Caption", "components: [!Text {String: Gems}]");
    AddContent("Title", "components: [!Text {String: Menu/Play}]");
    AddContent("Strings/en/Menu", "!StringTable {Entries: {Play: Play, Quit: Quit}}");
    AddContent("Strings/de/Menu", "!StringTable {Entries: {Play: Spielen}}");
    // Three mistakes, one for each kind: an entry that does not exist, an entry one language
    // lacks, and a term without its table. Menu/Play is in order and must not be listed.
    EXPECT_THAT(Assets::CheckAll(),
                testing::UnorderedElementsAre(HasSubstr("Shop/Gams"), HasSubstr("'Quit' is missing from Strings/de"),
                                              HasSubstr("the term 'Gems' is not written as Table/Entry")));
    TakeErrors();
    EXPECT_TRUE(Localization::NamedTerms().contains("Menu/Play")) << "the checker would call it unused";
    EXPECT_FALSE(Localization::NamedTerms().contains("Menu/Quit"));
    EXPECT_FALSE(Localization::NamedTerms().contains("Shop/Gams"));

    SpeakGerman();
    // German has no such entry, so the English text is shown.
    EXPECT_EQ(LocalizedString("Menu/Quit").ToString(), "Quit");
    EXPECT_FALSE(Localization::NamedTerms().contains("Menu/Quit")) << "the code's own uses are not the content's";
}

}  // namespace
}  // namespace Engine
