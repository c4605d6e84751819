/*
 * Content assets are added as text under paths, scene objects are spawned from text, and then the
 * selected language is changed, by a pressed button or by a direct call. What each component shows
 * is read back after the change. Assets go in before the objects or lookups that refer to them.
 * The other tests work without pressing a button: they count listeners before and after components
 * are destroyed, ask a font definition for presets, run the preloader, and set an environment
 * variable to choose the starting language.
 */
#include <cstdlib>

#include "Engine/Localization/Localization.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Loader/ALoadItemDefinition.h"
#include "Korrin/Localization/LanguageViews.h"
#include "Korrin/Localization/LocalizationSetup.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {
namespace {

using LanguageViewsTest = KorrinTest;

TEST_F(LanguageViewsTest, AButtonSelectsItsLanguageAndNamesFlagsAndFontsFollow) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    // Both tables hold an entry called Flag, but only the one without a TableName leads to the
    // sprite Flag. Since the display below names no table and must show that sprite, taking the
    // table called Other would fail the test.
    AddContent("Locales/de", R"(!Locale
EnglishName: German
NativeName: Deutsch
Metadata: [!LocalizedAssetTable {Entries: {Flag: Flag}}, !LocalizedAssetTable {TableName: Other, Entries: {Flag: Other}}])");
    AddContent("Flag", "!Sprite {}");
    AddContent("Other", "!Sprite {}");
    AddContent("Gothic", "!Material {}");
    // German alone has a preset here and there is no DefaultPreset, so an English text ends up
    // with no material. That makes the material a sign of which language was applied.
    AddContent("Fonts",
               "!LocalizedFontDefinition {LanguageOverrides: [{Languages: [German], Preset: {Material: Gothic}}]}");
    // The "#" references point into the spawned object itself, and "#Flag" in the next one to its
    // child of that name. No Button is listed, yet one is pressed below: the LanguageButton brings
    // it.
    SceneObject& button = Spawn(R"(components: [!Text {}, !ToggleObject {},
        !LanguageButton {LanguageDefinition: Locales/de, LabelText: "#", Font: Fonts, SelectedToggle: "#"}])");
    SceneObject& current = Spawn(R"(
components: [!Text {}, !LocalizeFont {Definition: Fonts}, !CurrentLanguageDisplay {LabelText: "#", FlagIcon: "#Flag"}]
children: [{name: Flag, components: [!Image {}]}])");
    // One that refers to no table leaves its icon alone.
    SceneObject& blank = Spawn(R"(
components: [!CurrentLanguageDisplay {FlagIcon: "#", FlagSpriteLocalizedAsset: {TableReference: ""}}, !Image {}])");
    // Checks all three objects against one selected language, so the same expectations run before
    // the press, after it and after the return to English.
    const auto expectGerman = [&](bool german) {
        EXPECT_EQ(button.GetComponent<AToggleableBehaviour>()->State(), german);
        // Holds in both languages: the button's label takes the font of the language it offers,
        // not of the one selected, so a German entry looks German in an English menu.
        EXPECT_TRUE(button.GetComponent<Text>()->GetMaterial());
        EXPECT_EQ(current.GetComponent<Text>()->GetText(), german ? "Deutsch" : "English");
        EXPECT_EQ(static_cast<bool>(current.GetComponent<Text>()->GetMaterial()), german);
        // The English locale carries no asset table, so going back to it must clear the icon and
        // not leave the German flag standing.
        EXPECT_EQ(current.GetComponentInChildren<Image>()->GetSprite(),
                  german ? Assets::Load<Sprite>("Flag") : nullptr);
        EXPECT_FALSE(blank.GetComponent<Image>()->GetSprite());
    };
    expectGerman(false);
    button.GetComponent<Button>()->Press();
    expectGerman(true);
    // Spawned while German is selected, so the font has to be applied on creation, with no change
    // of language to set it off.
    const SceneObject& bare = Spawn("components: [!LocalizeFont {Definition: Fonts}]");
    ASSERT_TRUE(bare.GetComponent<Text>()) << "a font brings the label that takes it";
    EXPECT_TRUE(bare.GetComponent<Text>()->GetMaterial());
    // Selected without the button, so its toggle can go off only by listening to the language
    // change.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("en"));
    expectGerman(false);
}

// Gone, a view leaves the language's list and its button's, rather than waiting there to be swept out.
TEST_F(LanguageViewsTest, AViewLetsGoOfTheLanguageAndItsButtonWhenDestroyed) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Fonts", "!LocalizedFontDefinition {}");
    // A reference to the live list, so later sizes are seen through it. The count is compared with
    // the one taken beforehand, because other listeners may already be there.
    const auto& languages = Engine::Localization::LocaleChangedSignal().Listener;
    const size_t before = languages.Entries().size();
    SceneObject& views = Spawn(R"(components: [!Text {}, !LocalizeFont {Definition: Fonts},
        !LanguageButton {LanguageDefinition: Locales/en}, !CurrentLanguageDisplay {}])");
    // Belongs to the Button, which stays when the LanguageButton is destroyed, so the reference is
    // still valid at the end.
    const auto& clicks = views.GetComponent<Button>()->ClickedSignal.Listener;
    // One listener for each of the three views; the Text and the Button add none.
    ASSERT_EQ(languages.Entries().size(), before + 3);
    ASSERT_EQ(clicks.Entries().size(), 1u);
    // Destroyed immediately, so that the lists can be read straight afterwards without waiting for
    // a frame.
    views.GetComponent<LocalizeFont>()->DestroyComponentImmediately();
    views.GetComponent<LanguageButton>()->DestroyComponentImmediately();
    views.GetComponent<CurrentLanguageDisplay>()->DestroyComponentImmediately();
    EXPECT_EQ(languages.Entries().size(), before);
    EXPECT_TRUE(clicks.IsEmpty());
}

// A language named by two overrides takes the first; one named by none, and a name that differs in case, the default.
TEST_F(LanguageViewsTest, AFontDefinitionTakesTheFirstOverrideThatNamesTheLanguageExactly) {
    for (const char* material : {"Plain", "Gothic", "Serif"}) AddContent(material, "!Material {}");
    AddContent("Fonts", R"(!LocalizedFontDefinition
DefaultPreset: {Material: Plain}
LanguageOverrides: [{Languages: [Greek, German], Preset: {Material: Gothic}}, {Languages: [German], Preset: {Material: Serif}}])");
    const auto& fonts = *Assets::Load<LocalizedFontDefinition>("Fonts");
    const auto materialOf = [&](const std::string& language) {
        return fonts.GetLanguageFontPreset(language).GetMaterial().Get();
    };
    // German stands in both overrides: the first gives Gothic, and Serif is never reached.
    EXPECT_EQ(materialOf("German"), Assets::Load<Material>("Gothic").Get());
    EXPECT_EQ(materialOf("german"), Assets::Load<Material>("Plain").Get());
    EXPECT_EQ(materialOf("French"), Assets::Load<Material>("Plain").Get());
    // The first argument is null both times, so the material decides. Gothic is turned down
    // although the German override uses it; Plain, from the default preset, matches.
    EXPECT_TRUE(fonts.IsMatching(nullptr, Assets::Load<Material>("Plain").Get()));
    EXPECT_FALSE(fonts.IsMatching(nullptr, Assets::Load<Material>("Gothic").Get()));
}

TEST_F(LanguageViewsTest, ThePreloaderReadsTheTablesThatItIsAskedTo) {
    for (const std::string code : {"de", "en", "fr"}) {
        AddContent("Locales/" + code, "!Locale {EnglishName: Any, NativeName: Any}");
        AddContent("Strings/" + code + "/Common", "!StringTable {Entries: {Ok: Ok}}");
    }
    // A locale goes by the last part of its path, here de, since all three share the same names.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("de"));
    std::string expected;
    // Runs from the narrowest behaviour to the widest, because tables stay loaded from one round
    // to the next. The expected text grows the same way: nothing, "de", "deen", "deenfr". Another
    // order would need other additions.
    for (const auto& [behavior, more] : {std::pair("NoPreloading", ""),
                                         {"SelectedLocale", "de"},
                                         {"SelectedLocaleAndFallbacks", "en"},
                                         {"AllLocales", "fr"}}) {
        // The doubled braces are fmt's escape for single ones in the finished text; the lone pair
        // takes the behaviour's name.
        const auto item = LoadText<ALoadItemDefinition>(fmt::format(
            "!SerializedLoadItemDefinition {{Target: !LocalizationPreloader {{MobilePreloadBehavior: {}}}}}",
            behavior));
        item->Initialize();
        Await(item->Load());
        std::string loaded;
        for (const std::string code : {"de", "en", "fr"})
            loaded += Assets::IsLoaded("Strings/" + code + "/Common") ? code : "";
        EXPECT_EQ(loaded, expected += more);
    }
}

// A first start takes the device's language, unless that one is marked to be passed over.
TEST_F(LanguageViewsTest, TheStartingLanguageIsTheDevicesUnlessItIsToBeIgnored) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Locales/de", "!Locale {EnglishName: German, NativeName: Deutsch}");
    AddContent("Locales/pt", "!Locale {EnglishName: Portuguese, NativeName: Portugues, Metadata: [!IgnoreLocale {}]}");
    const char* former = std::getenv("LC_ALL");
    // Copied before the loop, since setenv may invalidate the pointer that getenv returned.
    const std::string kept = former ? former : "";
    for (const auto& [device, chosen] :
         {std::pair("de_DE.UTF-8", "de"), {"pt_BR.UTF-8", ""}, {"ja_JP.UTF-8", ""}, {"en", "en"}}) {
        // The last argument makes setenv overwrite a value that is already there.
        setenv("LC_ALL", device, 1);
        // Null both for pt_BR, whose locale is marked, and for ja_JP, which has no locale. From
        // de_DE.UTF-8 only the de counts.
        const Locale* locale = FilteredSystemLocaleSelector::GetStartupLocale();
        EXPECT_EQ(locale ? locale->Code() : "", chosen) << device;
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow; a
    // variable that was unset before is unset again rather than left empty.
    former ? setenv("LC_ALL", kept.c_str(), 1) : unsetenv("LC_ALL");
}

}  // namespace
}  // namespace Korrin
