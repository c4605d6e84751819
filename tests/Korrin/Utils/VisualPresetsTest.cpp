/*
 * Checks how a bundle turns named values into typed presets, in what order it lists them and when
 * it shares or copies them. The first test reads a bundle from content, where each visual id
 * decides the kind of preset that its value joins, and then looks values up by id, by kind and by
 * type. The second builds bundles in code from presets and other bundles, and follows one change
 * through all holders of a preset.
 */
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
namespace {

// The smallest asset with a bundle in it, so that a bundle can be read from content text.
class Heraldry final : public Asset {
    REFLECTED(Heraldry);

public:
    VisualPresetDefinedBundle Visual;
};

REFLECT(Heraldry, Asset) {
    FIELD(Visual);
}

using VisualPresetsTest = KorrinTest;

TEST_F(VisualPresetsTest, ABundleSortsItsValuesByKindAndComesAfterItsDefinitions) {
    AddContent("Visuals", "assets: {Tint: !ColorVisualID {}, Rim: !ColorVisualID {}, Motto: !StringVisualID {}}");
    AddContent("Base", "!VisualPresetDefinition {Bundle: {Tint: '#f00'}}");
    const auto arms = LoadText<Heraldry>(
        "!Heraldry {Visual: {Tint: '#00f', Motto: !Plain Onward, Rim: '#fff', Definitions: [Base]}}");
    const auto tint = Assets::Load<ColorVisualID>("Visuals/Tint");

    const VisualPresetBundle::Presets presets = arms->Visual.EnumeratePresets();
    // Two ids of one kind share a preset, so four values make three presets: the red Tint of Base,
    // then the bundle's own Motto, then its own Tint and Rim together.
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(std::any_cast<Color>(presets[0]->TryGetValue(*tint)), Color::RED);
    EXPECT_EQ(std::any_cast<Color>(presets[2]->TryGetValue(*tint)), Color::BLUE);
    // A preset answers to the contract of its own kind of id only.
    const auto* colors = Cast<IVisualPreset<ColorVisualID>>(presets[2].Get());
    ASSERT_TRUE(colors);
    EXPECT_EQ(std::any_cast<Color>(colors->TryGet(*tint)), Color::BLUE);
    EXPECT_FALSE(Cast<IVisualPreset<StringVisualID>>(presets[2].Get()));
    EXPECT_EQ(arms->Visual.TryGetValueByUniqueID<std::string>("Motto"), "Onward");
    EXPECT_EQ((arms->Visual.TryGetValueByUniqueID<StringVisualPreset, std::string>("Motto")), "Onward");
    // Asked by preset kind alone, the value comes as it is held.
    const std::any motto = arms->Visual.TryGetValueByUniqueID<StringVisualPreset>("Motto");
    ASSERT_TRUE(std::any_cast<std::string>(&motto));
    EXPECT_EQ(std::any_cast<std::string>(motto), "Onward");
    EXPECT_FALSE(arms->Visual.TryGetValueByUniqueID<ColorVisualPreset>("Motto").has_value());
    EXPECT_EQ((arms->Visual.TryGetValueByUniqueID<ColorVisualPreset, Color>("Motto")), std::nullopt)
        << "no such colour";
    EXPECT_EQ((arms->Visual.TryGetValueByUniqueID<StringVisualPreset, Color>("Motto")), std::nullopt)
        << "the text is no colour";

    // Taken before Tint turns green, so that the last line can show the copy to be independent: it
    // still says blue.
    const Ref<IVisualPreset<>> copy = presets[2]->GetCopy();
    // A value of the wrong type is refused and changes nothing. The accepted one replaces blue in
    // place, so the preset still counts two elements.
    EXPECT_FALSE(arms->Visual.TrySet(*tint, std::string("text")));
    EXPECT_TRUE(arms->Visual.TrySet(*tint, Color::GREEN));
    EXPECT_EQ(arms->Visual.TryGetValueByUniqueID<Color>("Tint"), Color::GREEN);
    EXPECT_EQ(presets[2]->ElementsCount(), 2);
    EXPECT_EQ(std::any_cast<Color>(copy->TryGetValue(*tint)), Color::BLUE);
}

// Built from others, a bundle shares their very presets; moving older presets in copies them once and leaves the old
// ones empty, beside a preset of the same kind that the bundle already has.
TEST_F(VisualPresetsTest, ABundleSharesAddedPresetsAndMigratesOlderOnesOnce) {
    AddContent("Visuals", "assets: {Tint: !ColorVisualID {}, Motto: !StringVisualID {}}");
    AddContent("Base", "!VisualPresetDefinition {Bundle: {Tint: '#f00'}}");
    const auto tint = Assets::Load<ColorVisualID>("Visuals/Tint");
    const auto motto = Assets::Load<StringVisualID>("Visuals/Motto");
    const auto colors = New<ColorVisualPreset>();
    colors->Set(*tint, Color::BLUE);
    const auto strings = New<StringVisualPreset>();
    strings->Set(*motto, "Onward");

    VisualPresetBundle a;
    // Null entries are skipped, and an empty list is accepted.
    a.AddPresets({nullptr, colors, nullptr});
    a.AddPresets({});
    const VisualPresetBundle b(VisualPresetBundle::Presets{strings});
    VisualPresetBundle both(&a, &b);
    EXPECT_EQ(VisualPresetBundle(&a, nullptr).EnumeratePresets().size(), 1u);
    const VisualPresetBundle::Presets shared = both.EnumeratePresets();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].Get(), strings.Get()) << "sorted by kind";
    EXPECT_EQ(shared[1].Get(), colors.Get());
    // Set through a and read through both: the two bundles hold the same preset, so a change in
    // one shows in the other.
    a.TrySet(*tint, Color::GREEN);
    EXPECT_EQ(both.TryGetValueByUniqueID<Color>("Tint"), Color::GREEN);

    const auto old = New<ColorVisualPreset>();
    old->Set(*tint, Color::RED);
    // The single value of old moves into a new preset, which is listed last. Null and the preset
    // without values are passed over.
    both.TryMigratePresets({nullptr, old, New<SpriteVisualPreset>()});
    EXPECT_EQ(old->ElementsCount(), 0);
    const VisualPresetBundle::Presets migrated = both.EnumeratePresets();
    ASSERT_EQ(migrated.size(), 3u) << "a copy beside the colours already there; the empty sprite preset adds nothing";
    EXPECT_NE(migrated[2].Get(), old.Get());
    EXPECT_EQ(std::any_cast<Color>(migrated[2]->TryGetValue(*tint)), Color::RED);
    // The first move left old empty, so repeating it adds nothing and the count stays at three.
    both.TryMigratePresets({old});
    EXPECT_EQ(both.EnumeratePresets().size(), 3u);

    // A defined bundle's look-ups see its own presets only, though its definitions take part in applying.
    const auto arms = LoadText<Heraldry>("!Heraldry {Visual: {Motto: !Plain Onward, Definitions: [Base]}}");
    // The two presets counted next are the colours of Base and the bundle's own text; the look-up
    // does not reach those colours.
    EXPECT_FALSE(arms->Visual.TryGetPreset<ColorVisualPreset>());
    EXPECT_EQ(arms->Visual.EnumeratePresets().size(), 2u);
}

}  // namespace
}  // namespace Korrin
