/*
 * Loads a track and a display whose colours and graphic bindings are written as separate fields,
 * and checks that loading folds them into the track's look and the display's switcher bundle. The
 * track is read back preset by preset, the display by painting two images. The colour ids are
 * registered in the fixture's constructor because both tests refer to them by path.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Image.h"
#include "Entities/BattlePass/BattlePassTemplate.h"
#include "Entities/BattlePass/BattlePassViews.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Entities {
namespace {

// Older tracks and displays kept their colours and pictures apart from their looks; loading moves them in.
class BattlePassLegacyLooksTest : public KorrinTest {
public:
    BattlePassLegacyLooksTest() { AddContent("Visuals", "assets: {Tint: !ColorVisualID {}, Rim: !ColorVisualID {}}"); }
};

TEST_F(BattlePassLegacyLooksTest, ATrackMovesItsOlderColoursBesideItsLookAndKeepsNone) {
    const auto track = LoadText<BattlePassTrackDefinition>(
        "!BattlePassTrackDefinition {Visual: {Tint: '#00f'}, Colors: {Elements: [{VisualId: Visuals/Tint, PresetValue: "
        "'#f00'}, {VisualId: Visuals/Rim, PresetValue: '#0f0'}]}, Sprites: {}}");
    const auto tint = Assets::Load<ColorVisualID>("Visuals/Tint");
    const auto rim = Assets::Load<ColorVisualID>("Visuals/Rim");

    // The look's own preset comes first and the one built from Colors second, so applying them in
    // order turns Tint blue and then red. The content gives Rim to the second preset alone.
    const VisualPresetBundle::Presets presets = track->Visual().EnumeratePresets();
    ASSERT_EQ(presets.size(), 2u) << "the empty sprite preset adds nothing; the colours stand beside the look's own";
    EXPECT_EQ(std::any_cast<Color>(presets[0]->TryGetValue(*tint)), Color::BLUE);
    EXPECT_EQ(std::any_cast<Color>(presets[1]->TryGetValue(*tint)), Color::RED) << "applied last, the older one wins";
    EXPECT_EQ(std::any_cast<Color>(presets[1]->TryGetValue(*rim)), Color::GREEN);
}

TEST_F(BattlePassLegacyLooksTest, ADisplayMovesItsOlderSwitchersIntoItsBundleOnceAndForAll) {
    SceneObject& view = Spawn(R"(
components:
  - !ParentViewBehaviour {}
  - !BattlePassDisplay
    VisualSwitcher: {Rim: '#Frame'}
    GraphicColors: [{Target: '#Badge', VisualId: Visuals/Tint}]
children:
  - {name: Frame, components: [!Image {}]}
  - {name: Badge, components: [!Image {}]}
)");
    view.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    const auto look = LoadText<VisualPresetDefinition>("!VisualPresetDefinition {Bundle: {Tint: '#f00', Rim: '#0f0'}}");
    auto& display = *view.GetComponent<BattlePassDisplay>();
    // Rim reaches Frame through the display's VisualSwitcher field and Tint reaches Badge through
    // GraphicColors. One ApplyPresets call colours both images, so both bindings must have ended
    // up in the same bundle.
    display.VisualSwitcher().ApplyPresets(look->Bundle());

    EXPECT_EQ(view.Find("Frame")->GetComponent<Image>()->GetColor(), Color::GREEN);
    EXPECT_EQ(view.Find("Badge")->GetComponent<Image>()->GetColor(), Color::RED);

    // A copy, as a window's template makes, carries the moved switchers and does not move them a second time.
    SceneObject& copy = Instantiate(view);
    copy.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    copy.GetComponent<BattlePassDisplay>()->VisualSwitcher().ApplyPresets(look->Bundle());
    EXPECT_EQ(copy.Find("Badge")->GetComponent<Image>()->GetColor(), Color::RED);
    // Shown without seasons, each says so.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("SeasonalityManager not found!", "SeasonalityManager not found!"));
}

}  // namespace
}  // namespace Entities
