/*
 * Puts the authored gem, blueprint and affinity views into the menu, feeds them data and reads
 * back what the player would see. The fixture adds small reward presets under Test and boots the
 * game. Each test then instantiates one view, hands it a preset, a reward or an affinity, and in
 * most cases opens the bubble through the button component below the view. VisibleTexts() is not
 * told which view to read, so a bubble has to be closed before the texts of the next one are
 * checked.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Entities/Base/Bestiary/Views/BestiaryViews.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemInfoBubbles.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"

namespace Entities {
namespace {

using App::GameState::VisibleTexts;
using testing::Contains;
using testing::Not;

constexpr const char* PRESETS = R"(assets:
  RareToEpic: !BundleDefinition {Records: [!GemRewardPreset {MinRarity: Rarities/Rare, MaxRarity: Rarities/Epic}]}
  OnlyRare: !BundleDefinition {Records: [!GemRewardPreset {MinRarity: Rarities/Rare, MaxRarity: Rarities/Rare}]}
  Any: !BundleDefinition {Records: [!GemRewardPreset {}]}
  Plans: !BundleDefinition {Records: [!RandomBlueprintRewardPreset {Amount: 7}]}
  ScaledPlans: !BundleDefinition {Records: [!ScalingRandomBlueprintRewardPreset {}]}
)";

// The bubbles that explain a glowstone, a glowstone reward and a damage type, as the game authors them.
class InfoBubblesTest : public RewardTest {
public:
    InfoBubblesTest() {
        // The group name becomes the first part of the key, so RareToEpic is loaded as
        // Test/RareToEpic.
        AddContent("Test", PRESETS);
        Boot();
    }

    /// Inside the menu, where views are shown.
    template <class View>
    static View& Show(const std::string& key) {
        // The view is parented to the object of the first PlayCurrentLevelButton, so the menu must
        // be open by the time this runs.
        SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
        return *Instantiate(*Assets::Load<SceneObject>(key), &menu).GetComponentInChildren<View>();
    }
    template <class T = GemRewardPreset>
    static T& Preset(const std::string& key) {
        // Only the first record of the bundle is looked at, and its preset must be a T. A base
        // type such as ARandomBlueprintRewardPreset serves for several preset kinds.
        return *Cast<T>(Assets::Load<BundleDefinition>(key)->Records().at(0).RewardPreset().Get());
    }
    template <class Button>
    void OpenBubble(const Component& view) {
        // The button is searched for below the view's own object, so a view can only open its own
        // bubble. The wait gives the bubble time to appear before its texts are read.
        view.Owner().GetComponentInChildren<Button>()->TryShowBubble();
        Play().Wait(0.5);
    }
    template <class Button>
    void CloseBubble(const Component& view) {
        // The wait lets the bubble go away. Without it the texts of the closed bubble could still
        // be counted in a check that a word is absent.
        view.Owner().GetComponentInChildren<Button>()->TryHideBubble();
        Play().Wait(1);
    }
};

TEST_F(InfoBubblesTest, AGlowstoneRewardsBubbleNamesBothEndsOfItsRarityWindowAndOneWhereTheyMeet) {
    auto& tile = Show<GemRewardPresetDisplay>("Equipment/Gem/PresetTile");
    const struct {
        const char* preset;
        const char* min;
        const char* max;
    } cases[] = {{"Test/RareToEpic", "Rarities/Rare", "Rarities/Epic"},
                 {"Test/Any", "Rarities/Common", "Rarities/Legendary"},
                 {"Test/OnlyRare", "Rarities/Rare", "Rarities/Rare"}};
    // One tile takes all three presets in turn, so each DisplayReward must overwrite both ends
    // left by the preset before. The preset without any bounds opens the window to Common and
    // Legendary.
    for (const auto& [preset, min, max] : cases) {
        tile.DisplayReward(Preset(preset), nullptr);
        EXPECT_EQ(tile.MinRarity(), Assets::Load<RarityDefinition>(min)) << preset;
        EXPECT_EQ(tile.MaxRarity(), Assets::Load<RarityDefinition>(max)) << preset;
    }

    // Contains compares whole texts, so Rare and Epic must each stand as a text of their own. The
    // wide window is shown first so that a stale Epic would be noticed in the narrow one below.
    tile.DisplayReward(Preset("Test/RareToEpic"), nullptr);
    OpenBubble<GemRewardPresetInfoBubbleButton>(tile);
    EXPECT_THAT(VisibleTexts(), Contains("Rare"));
    EXPECT_THAT(VisibleTexts(), Contains("Epic"));
    CloseBubble<GemRewardPresetInfoBubbleButton>(tile);

    tile.DisplayReward(Preset("Test/OnlyRare"), nullptr);
    OpenBubble<GemRewardPresetInfoBubbleButton>(tile);
    EXPECT_THAT(VisibleTexts(), Contains("Rare"));
    EXPECT_THAT(VisibleTexts(), Not(Contains("–"))) << "one rarity is named once";
    EXPECT_THAT(VisibleTexts(), Not(Contains("Epic"))) << "the bubble shows the preset of this tap, not the last one";
}

// A blueprint reward is of a random item's blueprints, so its tile shows the blueprints of no item in particular.
TEST_F(InfoBubblesTest, ABlueprintRewardsTileShowsItsAmountOfTheUnknownBlueprints) {
    auto& tile = Show<RandomBlueprintRewardPresetDisplay>("Equipment/Gem/PlansPresetTile");
    // The currency display sits on the tile's own object and is fetched once, so both presets are
    // read from the same component.
    CurrencyDisplay& shown = *tile.Owner().GetComponent<CurrencyDisplay>();
    const struct {
        const char* preset;
        int amount;
    } cases[] = {{"Test/Plans", 7}, {"Test/ScaledPlans", 1}};
    // The plain preset gives its authored 7 and the scaling preset, authored without an amount,
    // gives 1. The currency stays the placeholder in both.
    for (const auto& [preset, amount] : cases) {
        tile.DisplayReward(Preset<ARandomBlueprintRewardPreset>(preset), nullptr);
        EXPECT_EQ(shown.CurrentAmount().CurrencyDefinition(),
                  Assets::Load<ABaseCurrencyDefinition>("Equipment/Definitions/AnyBlueprints"))
            << preset;
        EXPECT_EQ(shown.CurrentAmount().Value(), amount) << preset;
    }
}

TEST_F(InfoBubblesTest, AGlowstoneCardsBubbleTellsItsBonusAtItsRarity) {
    auto& tile = Show<GemRewardInstanceDisplay>("Equipment/Gem/Card");
    // The reward is only displayed here, never claimed, so no gem enters the player's collection.
    const auto reward = New<GemRewardInstance>(Assets::Load<GemBonusDefinition>("Equipment/Definitions/Keen"),
                                               Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"),
                                               Assets::Load<RarityDefinition>("Rarities/Epic"));
    tile.SetRewardInstance(*reward);
    OpenBubble<GemInfoBubbleButton>(tile);
    EXPECT_THAT(VisibleTexts(), Contains("Keen"));
    EXPECT_THAT(VisibleTexts(), Contains("Epic"));
    EXPECT_THAT(VisibleTexts(), Contains("+6%")) << "the damage bonus at the third rarity";
}

TEST_F(InfoBubblesTest, AnAffinityShowsItsShareAndItsDamageTypesBubbleSaysWhoDealsIt) {
    auto& view = Show<EnemyAffinityView>("Battle/EnemyInfo/Affinity");
    // The share is a fraction that the view writes as a signed percentage: 0.5 becomes +50%, and
    // -0.4 further down becomes -40%.
    view.SetAffinity(
        {Assets::Load<DamageTypeDefinition>("DamageTypes/Spark"), ValueScalingType::AdditiveFraction, 0.5f});
    EXPECT_THAT(VisibleTexts(), Contains("+50%"));
    OpenBubble<ElementAffinityInfoBubbleButton>(view);
    EXPECT_THAT(VisibleTexts(), Contains("Dealt by the Sparkbow and the Storm Coil."));
    CloseBubble<ElementAffinityInfoBubbleButton>(view);

    // The same view takes a second affinity, which must replace the percentage as well as the text
    // of the bubble.
    view.SetAffinity(
        {Assets::Load<DamageTypeDefinition>("DamageTypes/Fire"), ValueScalingType::AdditiveFraction, -0.4f});
    EXPECT_THAT(VisibleTexts(), Contains("-40%"));
    OpenBubble<ElementAffinityInfoBubbleButton>(view);
    EXPECT_THAT(VisibleTexts(), Contains("Dealt by the Brazier."));
}

}  // namespace
}  // namespace Entities
