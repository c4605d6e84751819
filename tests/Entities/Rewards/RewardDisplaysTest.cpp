/*
 * Checks how rewards, reward definitions and reward generators turn into tiles, texts, toggles and
 * info bubbles. Test content is written as one block of asset text, which the fixture adds under
 * "Test" before it boots; a test then instantiates an asset by key, hands its controller a reward,
 * and reads back the texts, children, sprites or toggle states that result. Refusals are checked
 * through the log: TakeErrors and TakeWarnings return what was logged since they were last read,
 * so the order of those calls within a test matters. Displays may be parked in a pool and reused,
 * and several tests show something twice in order to catch state left over from the first showing.
 */
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Rewards/Chests/ChestDisplays.h"
#include "Entities/Rewards/Chests/ChestWithReward.h"
#include "Entities/Rewards/Redads/RedadRewardDisplays.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Views/RewardInfoBubbles.h"
#include "Entities/Rewards/Wrappers/RewardWrapper.h"
#include "Entities/Rewards/Wrappers/RewardWrapperSkins.h"
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"
#include "Korrin/Rewards/Views/CurrencyRewardDisplays.h"
#include "Korrin/Rewards/Views/ProbabilityDisplays.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplayController.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {
namespace {

using testing::ElementsAre;

// Assets here are loaded as "Test/" plus their key, and they refer to each other the same way. In
// a component's fields "#" points at the object that holds the component and "#Name" at its child
// of that name, so renaming a child means changing these references too. An asset with `use`
// starts from another one and changes parts of it: Shut, for example, is Opened with another list
// of generator displays. Many expected texts below are worked out from the amounts, weights and
// tiers written here, so a changed number has to be followed into the tests.
constexpr const char* CONTENT = R"(
assets:
  Entry:
    components:
      - !Text {}
      - !CurrencyDisplay {}
      - !CurrencyRewardDefinitionDisplay {CurrencyDisplay: "#", ProbabilityText: "#"}
  Table:
    components: [!MultiRewardDefinitionDisplay {CustomWeightedTransform: "#Drawn", UseNestedWeights: true}]
    children: [{name: Drawn}]
  Presets: !AvailableRewardDefinitionDisplays
    Displays: [{DisplayTemplate: Test/Entry}, {DisplayTemplate: Test/Table, Pooled: true}]
  Definitions:
    components: [!RewardDefinitionDisplayController {AvailableDisplays: Test/Presets, ParentTransform: "#"}]

  Words: !ProbabilityIntervalTranslator
    DefaultTerm: Battle/Stage
    ProbabilityIntervals: [{ProbabilityCeil: 0.125, LocalizationTerm: Battle/Wave}]
  Chance:
    components:
      - !RandomRewardDefinitionDisplay {}
      - !SingleRDDisplayController {RewardDefinitionDisplay: "#"}
      - !ToggleObject {OnObject: "#Number"}
      - !ProbabilityToggleDisplay {ProbabilityToggle: "#"}
      - !ProbabilityNumericDisplay {ProbabilityText: "#Number"}
      - !ProbabilityVerbalDisplay {LocalizedProbability: "#Word", ProbabilityTranslator: Test/Words}
    children: [{name: Number, components: [!Text {}]}, {name: Word, components: [!Text {}]}]
  Slot:
    components: [!ToggleObject {OnObject: "#Value"}, !CurrencyDisplay {Value: "#Value"}]
    children: [{name: Value, components: [!Text {}]}]
  Slots:
    components:
      - !CurrencyRIDisplayController
        RewardDisplays: [{CurrencyDisplay: "#A", VisibilityToggle: "#A"}, {CurrencyValueDisplay: "#B", VisibilityToggle: "#B"}]
    children: [{name: A, use: Test/Slot}, {name: B, use: Test/Slot}]
  OnlyCoins: !CurrencyRewardDefinitionDisplayPreset {displayTemplate: Test/Chance, FilterMode: Whitelist, Currencies: [Currencies/Coins]}
  NoCurrency: !CurrencyRewardDefinitionDisplayPreset {displayTemplate: Test/Chance, FilterMode: Whitelist}
  NotCoins: !CurrencyRewardDefinitionDisplayPreset {displayTemplate: Test/Chance, FilterMode: Blacklist, Currencies: [Currencies/Coins]}
  AnyCurrency: !CurrencyRewardDefinitionDisplayPreset {displayTemplate: Test/Chance, Currencies: [Currencies/Coins]}
  Info:
    components:
      - !RectTransform {Size: [50, 50]}
      - !RewardsInfoBubbleButton {BubbleDefinition: Rewards/Bubbles/RewardsInfo, RewardGenerator: Test/ByTier}
  FirstTier:
    use: Test/Info
    components:
      - !RewardsInfoBubbleButton {RewardGeneratorContext: !TieredBundleGeneratorContext {Tier: 1}}

  Skin: !RewardWrapperVisualDefinition {RewardWrapperSkin: !RewardWrapperSkin {sprites: {Icon: Icons/Lock}}}
  Opened:
    use: Ui/Rewards/Preview
    components:
      - !RewardGeneratorDisplayController
        Displays: !RewardGeneratorDisplayPreset
          GeneratorRecordDisplays: [Ui/Rewards/CurrencyPresetTile]
          GeneratorDisplays:
            - !BundleDisplayConfig {CompactDisplay: Ui/Rewards/GiftTile, OverrideDisplayStrategy: true, OverridenStrategyType: Expanded}
  Shut:
    use: Test/Opened
    components:
      - !RewardGeneratorDisplayController
        Displays: !RewardGeneratorDisplayPreset
          GeneratorDisplays:
            - !BundleDisplayConfig {CompactDisplay: Ui/Rewards/GiftTile, OverrideDisplayStrategy: true, OverridenStrategyType: Compact}
  Folded:
    use: Test/Opened
    components:
      - !RewardGeneratorDisplayController
        Displays: !RewardGeneratorDisplayPreset
          GeneratorDisplays:
            - !TieredBundleDisplay {CompactDisplay: Ui/Rewards/GiftTile, OverrideDisplayStrategy: true, OverridenStrategyType: Compact}
  Lone:
    components: [!SingleRDDisplayController {}]
  LoneTable:
    components:
      - !MultiRewardDefinitionDisplay {}
      - !SingleRDDisplayController {RewardDefinitionDisplay: "#"}
  Look: !RewardWrapperSkin {DefaultSprite: Icons/Checkmark, sprites: {Icon: Icons/Lock}, spriteNames: {Named: pack}}
  Named: !SpriteNameVisualID {}
  Unnamed: !SpriteNameVisualID {UniqueID: sheet}
  Skinned:
    components:
      - !Text {}
      - !RewardWrapperRewardDisplay {ValueText: "#", UpdatedImageSprites: [{Target: "#Icon", VisualId: Visuals/Icon}]}
      - !RewardWrapperRewardInstanceDisplay {WrapperDisplay: "#"}
    children: [{name: Icon, components: [!Image {}]}]
  Box:
    components: [!MultiRewardInstanceDisplay {CustomParentTransform: "#Inside"}]
    children: [{name: Inside}]
  Marked:
    components:
      - !MultiRewardInstanceDisplay {}
      - !RewardDisplayUpdatedAction {TargetDisplay: RewardInstance, StatePreset: [{Target: "#Mark", ValuePresets: [!ObjectActivePreset true]}]}
    children: [{name: Mark, active: false}]
  Boxes:
    components:
      - !RewardInstanceDisplayController
        ParentTransform: "#"
        AvailableDisplays: {Displays: [{DisplayTemplate: Test/Box, Pooled: true}, {DisplayTemplate: Test/Skinned}]}

  A: !RewardInstanceDisplayPreset {DisplayTemplate: Ui/Rewards/MaterialTile}
  B: !RewardInstanceDisplayPreset {DisplayTemplate: Ui/Rewards/ChestTile}
  C: !RewardInstanceDisplayPreset {DisplayTemplate: Ui/Rewards/TowerTile}
  Bare: !RewardInstanceDisplayPreset {DisplayTemplate: Test/Slot, Pooled: true}
  Swapped: !RewardInstanceDisplayPreset
    DisplayTemplate: Test/Box
    DisplayListModification: AddAndRemove
    RemoveDisplayPresets: [Test/B]
    AddDisplayPresets: [Test/C, Test/A]

  Pack: !RewardWrapperDefinition {RewardGenerator: Test/Small, VisualBundle: {Icon: Icons/Lock}}
  Packs: !BundleDefinition
    Records:
      - !RewardWrapperRewardPreset {Definition: Test/Pack, Amount: 3}
      - !RewardWrapperRewardPreset {Definition: Test/Pack, Amount: 3, Modifier: !CurrencyRewardMultiplierModifier 2.5}
      - !RedadMaterialRewardPreset {Redad: Towers/Lantern, Amount: 10}
      - !RedadMaterialRewardPreset {Redad: Towers/Lantern, Amount: 1200}
      - !RewardWrapperRewardPreset {Definition: Test/Pack, Amount: 12400}
  Formatted:
    use: Ui/Rewards/WrapperTile
    components: [!RewardWrapperRewardPresetDisplay {AmountText: "#Value", NumberFormatter: Currencies/Formatter}]
  Counted:
    components: [!Text {}, !RewardWrapperRewardDisplay {ValueText: {IsToggled: false, Value: "#"}}]
  Explained: !VisualInfoBubbleDefinition {use: Ui/Bubbles/Visual, Visual: {Icon: Icons/Checkmark}}
  WrapperInfo:
    use: Ui/Rewards/WrapperTile
    components:
      - !ChestDisplay {}
      - !RewardWrapperInfoBubbleButton {BaseDefinition: Test/Explained, RewardWrapperDisplay: "#", ChestRewardInstanceDisplay: "#"}
  Amounts:
    components: [!RandomAmountRewardDefinitionDisplay {Display: {NumberFormatter: Currencies/Formatter}}]
  Percent: !NumberFormatterDefinition {MultiplyBy100: true, MaxDecimalDigits: 7}
  Shares:
    components:
      - !Text {}
      - !RandomAmountRewardDefinitionDisplay {Display: {NumberFormatter: Test/Percent, ExactAmountText: "#"}}
  Range:
    components:
      - !RandomAmountRewardDefinitionDisplay
        Display: {FirstText: "#First", FirstFormat: "{2} {0}{3}", SecondText: "#Second", SecondFormat: "{0}-{1}",
                  Term2: Battle/Stage, DisplayToggle: "#Shown", ExactAmountToggle: "#Exact", HideWhenAmountIsOne: true}
    children:
      - {name: First, components: [!Text {}]}
      - {name: Second, components: [!Text {}]}
      - {name: Shown, components: [!ToggleObject {}]}
      - {name: Exact, components: [!ToggleObject {}]}

  ByTier: !TieredBundleDefinition
    Records:
      - {Index: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 111}}
      - {Index: 5, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 555}}
  Small: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 3}]}
  Closed: !BundleDefinition {use: Test/Small, RewardDisplayStrategy: Compact}
  Even: !BundleDefinition {Records: [!RangeCurrencyRewardPreset {Currency: Currencies/Coins, MinAmount: 10, MaxAmount: 10}]}
  Large: !BundleDefinition
    Records:
      - !RangeCurrencyRewardPreset {Currency: Currencies/Coins, MinAmount: 10, MaxAmount: 20}
      - !BundleRewardPreset Test/Small
      - !BundleRewardPreset Test/Closed
      - !ChestRewardPreset {ChestDefinition: Chests/Stars/Wooden, Amount: 2}
)";

class RewardDisplaysTest : public RewardTest {
public:
    // The content goes in before Boot, so the Test assets are already registered when the game
    // starts, and every test of this fixture gets the same set.
    RewardDisplaysTest() {
        AddContent("Test", CONTENT);
        Boot();
    }

    // Instantiates an asset without a parent and returns its controller. Both the loaded asset and
    // the component are dereferenced unchecked, so the key must exist and the object must carry a
    // Controller; a base class will do, as the preset tiles show by asking for
    // ABaseRewardPresetDisplay.
    template <class Controller>
    static Controller& Make(const std::string& key) {
        return *Instantiate(*Assets::Load<SceneObject>(key)).GetComponent<Controller>();
    }
    /// Inside the menu, where views are shown.
    template <class Controller>
    static Controller& Show(const std::string& key) {
        // The menu is found through its play button, so the booted scene must contain at least one
        // PlayCurrentLevelButton; `at(0)` takes the first of them and the new view becomes a child
        // of its owner.
        SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
        return *Instantiate(*Assets::Load<SceneObject>(key), &menu).GetComponent<Controller>();
    }
    // Collects the texts under a view in the order the component search gives them. A text that is
    // shown but blank counts as "", while one switched off by a toggle is left out: a hidden slot
    // adds no entry at all. Expected lists therefore have to tell "" from nothing.
    static std::vector<std::string> Texts(const Component& view) {
        std::vector<std::string> texts;
        for (const Text* text : view.Owner().GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    }
    // Builds a definition with the given draw mode, a fresh coins definition if none is passed. A
    // passed definition is changed in place and returned, not copied, so a later call alters the
    // same object an earlier showing used. The meaning of `probability` depends on the mode: a
    // relative weight for WeightedChance, a percentage for PercentChance (12.5 reads "12.5 %").
    static Ref<ARandomRewardDefinition> Drawn(RandomMode mode, float probability,
                                              Ref<ARandomRewardDefinition> definition = nullptr) {
        if (!definition) {
            const auto coins = New<CurrencyIntRewardDefinition>();
            coins->_currencyDefinition = Currency("Coins");
            definition = coins;
        }
        definition->SetRandomMode(mode);
        definition->SetProbability(probability);
        return definition;
    }
};

// Shows twelve rewards at once, more than the pool keeps, and then hides them. Both the parked
// displays and the surplus ones must leave the list, or ChildCount would not drop to 0.
TEST_F(RewardDisplaysTest, AListShowsEachVisiblePartAndHidingLeavesNothingEvenBeyondThePool) {
    auto& list = Make<RewardInstanceDisplayController>("Ui/Rewards/List");
    list.SetRewardInstance(All(RewardList(12, Money("Coins", 1))));
    ASSERT_EQ(list.Owner().ChildCount(), 12);
    // Watches the fifth tile, index 4, across the hiding. It is expected to be the last one parked
    // and so the first one handed out again, which ties this index to the size of the pool behind
    // the list. The weak reference does not keep the tile alive itself.
    const Weak<SceneObject> parkedLast = &list.Owner().Child(4);
    list.Hide();
    EXPECT_EQ(list.Owner().ChildCount(), 0);

    // The empty reward gets no tile and the nested list is flattened into its parent, so three
    // entries give the two texts "5" and "2".
    list.SetRewardInstance(All({Money("Coins", 5), New<EmptyRewardInstance>(), All({Money("Gems", 2)})}));
    EXPECT_THAT(Texts(list), ElementsAre("5", "2"));
    EXPECT_EQ(&list.Owner().Child(0), parkedLast.Get());
}

// Presses the tile's button and listens at the list, which checks that the click event travels up
// from the tile to a view above it.
TEST_F(RewardDisplaysTest, ATappedTileTellsTheViewsAboveItWhichRewardItShows) {
    auto& list = Show<RewardInstanceDisplayController>("Ui/Rewards/List");
    const Ref<IRewardInstance> coins = Money("Coins", 5);
    list.SetRewardInstance(coins);
    auto* view = list.GetComponent<ParentViewBehaviour>();
    // The list outlives the test's body, and so may hear more on its way out.
    const auto heard = std::make_shared<std::vector<std::pair<std::string, Ref<Object>>>>();
    // The handler captures the shared pointer by value, so the vector lives as long as the handler
    // does; capturing a local by reference would leave it dangling once the test body ends. Unlink
    // requests are filtered out because the expectation below compares the whole list of events.
    view->OnGameEvent.Add({view, [heard](std::string_view eventID, const Ref<Object>& param) {
                               if (eventID != EventBehaviour::UNLINK_REQUEST_EVENT) heard->emplace_back(eventID, param);
                           }});

    const std::vector<Button*> buttons = list.Owner().GetComponentsInChildren<Button>();
    ASSERT_EQ(buttons.size(), 1);
    buttons[0]->Press();
    // The event's parameter is compared as a reference, so it has to be the very reward given to
    // the list and not an equal one.
    EXPECT_THAT(*heard, ElementsAre(std::pair(std::string("RewardDisplayClicked"), Ref<Object>(coins))));
}

// The mark starts inactive and the preset switches it on. An empty reward list is enough to
// trigger the action, since it follows the showing itself and not the number of tiles.
TEST_F(RewardDisplaysTest, AnActionBesideADisplayAppliesItsPresetEachTimeTheDisplayShowsSomething) {
    auto& display = Make<MultiRewardInstanceDisplay>("Test/Marked");
    SceneObject& mark = display.Owner().Child(0);
    ASSERT_FALSE(mark.ActiveSelf());
    display.SetRewardInstance(*All({}));
    EXPECT_TRUE(mark.ActiveSelf());
    // Switching the mark off by hand is what makes the second check count: without this step it
    // would pass on the state left by the first showing.
    mark.SetActive(false);
    display.SetRewardInstance(*All({}));
    EXPECT_TRUE(mark.ActiveSelf()) << "and again";
}

// Covers three things in turn: shares within one table, shares multiplied through a nested table,
// and a plain showing afterwards that must carry nothing over from the pooled table.
TEST_F(RewardDisplaysTest, ATableShowsChancesWithinTheWholeAndForgetsThemWhenPooled) {
    using enum RandomMode;
    // The weights add up to 1 + 3 + 0 = 4, so the weighted entries read 25 % and 75 %, and the one
    // with weight 0 is not shown. The percent entry stands outside that sum and keeps its 12.5 %,
    // and the entry without a draw has a blank text. Five definitions thus give four texts.
    const auto inner = New<MultiRewardDefinition>(
        RewardDefinitionList{Drawn(WeightedChance, 1), Drawn(WithoutRandom, 1), Drawn(WeightedChance, 3),
                             Drawn(WeightedChance, 0), Drawn(PercentChance, 12.5f)});
    auto& view = Make<RewardDefinitionDisplayController>("Test/Definitions");
    view.SetRewardDefinition(*inner);
    // The order is left open because weighted entries are placed under the child "Drawn" while the
    // others are not, so the texts need not follow the order of the definitions.
    EXPECT_THAT(Texts(view), testing::UnorderedElementsAre("", "12.5 %", "25 %", "75 %"));

    view.CleanDisplay();
    // The outer weights are 2 and 6, so the inner table has a share of 2 / 8 = 25 %. Its weighted
    // entries are scaled by that: 25 % of 25 % is 6.25 % and 25 % of 75 % is 18.75 %. The 12.5 %
    // of the percent entry is not scaled, and the outer coins get 6 / 8 = 75 %.
    view.SetRewardDefinition(
        *New<MultiRewardDefinition>(RewardDefinitionList{Drawn(WeightedChance, 2, inner), Drawn(WeightedChance, 6)}));
    EXPECT_THAT(Texts(view), testing::UnorderedElementsAre("", "12.5 %", "6.25 %", "18.75 %", "75 %"));

    view.CleanDisplay();
    // A weight outside a table has no sum to be measured against, so the text must be blank. A
    // percentage here would be left over from the tables shown before.
    view.SetRewardDefinition(*Drawn(WeightedChance, 2));
    EXPECT_THAT(Texts(view), ElementsAre(""));
}

// The preview opens ordinary bundles in place and folds compact ones into a single tile.
TEST_F(RewardDisplaysTest, AGeneratorShowsRangesNestedBundlesAndSamples) {
    auto& preview = Make<RewardGeneratorDisplayController>("Ui/Rewards/Preview");
    preview.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/Large"));
    // One text for each record of Large: the coin range as "10-20", Small opened to its 3 gems,
    // Closed folded into a tile reading "Surprise" because its own strategy is Compact, and the
    // count of 2 chests.
    EXPECT_THAT(Texts(preview), ElementsAre("10-20", "3", "Surprise", "2"));
    preview.CleanDisplay();
    preview.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/Even"));
    EXPECT_THAT(Texts(preview), ElementsAre("10")) << "a range of one amount shows that amount";
}

// The display config may overrule the strategy written in the bundle, in either direction: Closed
// is compact by itself and gets expanded, Small has no strategy of its own and gets folded.
TEST_F(RewardDisplaysTest, AConfigMayOverrideABundlesStrategyAndEachShowingAddsToWhatIsShown) {
    auto& opened = Make<RewardGeneratorDisplayController>("Test/Opened");
    opened.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/Closed"));
    EXPECT_THAT(Texts(opened), ElementsAre("3")) << "a compact bundle, opened";
    // There is deliberately no CleanDisplay before this call. DisplayRewardGenerator appends, so a
    // caller that wants to replace the content has to clean first, as the other generator tests
    // do.
    opened.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/Closed"));
    EXPECT_THAT(Texts(opened), ElementsAre("3", "3")) << "nothing is cleared in between";

    auto& shut = Make<RewardGeneratorDisplayController>("Test/Shut");
    shut.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/Small"));
    EXPECT_THAT(Texts(shut), ElementsAre("Surprise"));
    shut.DisplayRewardGenerator(*Assets::Load<ARewardGenerator>("Test/ByTier"));
    EXPECT_THAT(Texts(shut), ElementsAre("Surprise")) << "no config takes a tiered bundle here";
    // This is the test's first look at the errors, so the exact match also says that the three
    // showings before the tiered one logged none.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Missing display strategy controller for reward generator : ByTier [ByTier], skipping"));
}

// A tiered bundle shows the one record that its tier pays, as its config says; with no tier, or a tier below its first
// record, it shows nothing and says why.
TEST_F(RewardDisplaysTest, ATieredBundleShowsOnlyTheRecordOfItsTier) {
    ARewardGenerator& byTier = *Assets::Load<ARewardGenerator>("Test/ByTier");
    auto& preview = Make<RewardGeneratorDisplayController>("Ui/Rewards/Preview");
    // The records start at tiers 1 and 5. Tier 4 lies between them and gets the record of tier 1,
    // which pays 111; tier 9 lies past the last one and gets the record of tier 5, which pays 555.
    preview.DisplayRewardGenerator(byTier, New<TieredBundleGeneratorContext>(4));
    EXPECT_THAT(Texts(preview), ElementsAre("111"));
    preview.CleanDisplay();
    preview.DisplayRewardGenerator(byTier, New<TieredBundleGeneratorContext>(9));
    EXPECT_THAT(Texts(preview), ElementsAre("555"));
    preview.CleanDisplay();
    // Two different failures follow each other: tier 0 lies below the first record, and the second
    // call brings no context at all. Neither adds a tile, so one empty check covers both, and the
    // errors are told apart by their order.
    preview.DisplayRewardGenerator(byTier, New<TieredBundleGeneratorContext>(0));
    preview.DisplayRewardGenerator(byTier);
    EXPECT_THAT(Texts(preview), ElementsAre());
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing record for tier 0 in tiered bundle ByTier [ByTier]",
                                          "Invalid context for tiered bundle display: null\n Expected: "
                                          "TieredBundleGeneratorContext"));

    // Folded differs from Shut in the type of its config: TieredBundleDisplay takes a tiered
    // bundle, which BundleDisplayConfig does not. The tier is still passed along, although the
    // compact tile does not show the amount.
    auto& folded = Make<RewardGeneratorDisplayController>("Test/Folded");
    folded.DisplayRewardGenerator(byTier, New<TieredBundleGeneratorContext>(9));
    EXPECT_THAT(Texts(folded), ElementsAre("Surprise")) << "the config folds it into one compact tile";
}

// A definition that no display takes is named, and nothing of it is shown.
TEST_F(RewardDisplaysTest, ADefinitionWithoutADisplayThatTakesItShowsNothing) {
    // Two ways to be refused: Lone has no display assigned, while LoneTable has one that takes
    // tables and is given a single currency.
    Make<SingleRDDisplayController>("Test/Lone").SetRewardDefinition(*Drawn(RandomMode::WithoutRandom, 0));
    auto& table = Make<SingleRDDisplayController>("Test/LoneTable");
    // Hidden beforehand, so that the check below can tell a refusal from a successful showing; an
    // object that was active from the start would prove nothing.
    table.Hide();
    table.SetRewardDefinition(*Drawn(RandomMode::WithoutRandom, 0));
    EXPECT_FALSE(table.Owner().ActiveSelf()) << "a refused definition leaves the display hidden";
    EXPECT_THAT(TakeErrors(), ElementsAre("[SingleRDDisplayController] RewardDefinitionDisplay is null",
                                          "[SingleRDDisplayController] RewardDefinitionDisplay "
                                          "'MultiRewardDefinitionDisplay' cannot display reward "
                                          "'CurrencyIntRewardDefinition'"));

    // The presets offer Entry for a currency and Table for a list of rewards, and a chest
    // definition fits neither. The warning is matched with Contains, so other warnings may stand
    // beside it.
    auto& view = Make<RewardDefinitionDisplayController>("Test/Definitions");
    view.SetRewardDefinition(*New<ChestRewardDefinition>());
    EXPECT_EQ(view.Owner().ChildCount(), 0);
    EXPECT_THAT(TakeWarnings(), testing::Contains("[MultiRewardDefinitionDisplay] RewardDefinitionDisplay not found in "
                                                  "AvailableDisplays for 'ChestRewardDefinition'"));
}

// The word comes from Test/Words: 12.5 % is 0.125, which just reaches the ceiling of 0.125 and so
// reads "Wave".
TEST_F(RewardDisplaysTest, AChanceIsShownAsANumberAndAWordOnlyWhereThereIsADraw) {
    auto& view = Show<SingleRDDisplayController>("Test/Chance");
    view.SetRewardDefinition(*Drawn(RandomMode::PercentChance, 12.5f));
    EXPECT_THAT(Texts(view), ElementsAre("12.5 %", "Wave"));
    // The toggle now switches the number off, which leaves one text. The word falls back to the
    // default term "Stage"; had the missing draw been looked up as a chance of 0, it would lie
    // under the 0.125 ceiling and read "Wave".
    view.SetRewardDefinition(*Drawn(RandomMode::WithoutRandom, 0));
    EXPECT_THAT(Texts(view), ElementsAre("Stage"));
}

TEST_F(RewardDisplaysTest, AChanceTakesTheWordOfTheFirstCeilingThatReachesItInTheAuthoredOrder) {
    ProbabilityIntervalTranslator words;
    words.DefaultTerm = LocalizedString("Battle/Stage");
    // The ceilings are inclusive and tried in order, and the first that is not below the chance
    // decides, even if its term is empty. So 0.1 stops at the first entry; 0.3 passes 0.1, stops
    // at 0.5 and gives the undefined term instead of moving on or using the default; 1.2 is above
    // all three and gets the default.
    words.ProbabilityIntervals = {{0.1f, LocalizedString("Battle/Wave")}, {0.5f, LocalizedString()}, {1.0f, {}}};
    EXPECT_EQ(words.GetTranslationForProbability(0.1f), "Wave");
    EXPECT_EQ(words.GetTranslationForProbability(0.3f), LocalizedString::UNDEFINED_TERM);
    EXPECT_EQ(words.GetTranslationForProbability(1.2f), "Stage");
}

TEST_F(RewardDisplaysTest, AnAmountsFormatterWritesIntsFloatsAndDoublesAndAnyOtherNumberIsWrittenPlainly) {
    // Holds a reference to the display inside the component, so the formatter authored in the
    // content is the one under test.
    const FloatMinMaxDisplay& amounts = Make<RandomAmountRewardDefinitionDisplay>("Test/Amounts").Display;
    EXPECT_EQ(amounts.GetFormattedValue(12400), "12.4K");
    EXPECT_EQ(amounts.GetFormattedValue(12400.0f), "12.4K");
    EXPECT_EQ(amounts.GetFormattedValue(12400.0), "12.4K");
    // Asserts that the three supported types logged nothing, and leaves the log empty so that the
    // next check sees the error of the 64-bit integer alone.
    EXPECT_THAT(TakeErrors(), ElementsAre());
    EXPECT_EQ(amounts.GetFormattedValue(int64_t{12400}), "12,400");
    EXPECT_THAT(TakeErrors(), ElementsAre("Number formatter does not support type long"));

    // A float display hands the formatter floats: 0.1f times 100 is 10 as a float, a little more as a double.
    auto& shares = Make<RandomAmountRewardDefinitionDisplay>("Test/Shares");
    shares.Display.UpdateDisplay(0.1f);
    EXPECT_EQ(shares.GetComponent<Text>()->GetText(), "10 x");
    // Widening 0.1f to a double keeps its rounding error, roughly 0.10000000149, and times 100
    // that tail becomes visible. Converting to double before the formatter would therefore change
    // the text shown above.
    EXPECT_EQ(Assets::Load<ABaseNumberFormatterDefinition>("Test/Percent")->FormatValue(double{0.1f}),
              "10.0000001490116");
}

// Every format hears the two bounds and the three terms, an empty term as nothing.
TEST_F(RewardDisplaysTest, ARangeShowsBothBoundsAnExactAmountFillsBothAndAnAmountOfOneMayHideTheWhole) {
    // In the formats {0} and {1} are the bounds and {2} to {4} the terms. "{2} {0}{3}" with the
    // bounds 2 and 5 gives "Stage", a space, "2" and nothing for the unset term, hence "Stage 2".
    auto& range = Make<RandomAmountRewardDefinitionDisplay>("Test/Range");
    const auto text = [&](const char* name) { return range.Owner().Find(name)->GetComponent<Text>()->GetText(); };
    const auto on = [&](const char* name) { return range.Owner().Find(name)->GetComponent<ToggleObject>()->State(); };
    // The cases run on one display and depend on their order. An amount of 1 switches the whole
    // off and leaves the texts untouched, so the third row expects "Stage 3" and "3-3" from the
    // row before it; moving or removing a row changes what the last one should read.
    const struct {
        float Min, Max;
        const char *First, *Second;
        bool Shown, Exact;
    } cases[] = {{2, 5, "Stage 2", "2-5", true, false},
                 {3, 3, "Stage 3", "3-3", true, true},
                 {1, 1, "Stage 3", "3-3", false, true}};
    for (const auto& c : cases) {
        range.Display.UpdateDisplay(c.Min, c.Max);
        EXPECT_EQ(text("First"), c.First) << c.Min << "-" << c.Max;
        EXPECT_EQ(text("Second"), c.Second) << c.Min << "-" << c.Max;
        EXPECT_EQ(on("Shown"), c.Shown) << c.Min << "-" << c.Max;
        EXPECT_EQ(on("Exact"), c.Exact) << c.Min << "-" << c.Max;
    }
}

// There are two slots, the first wired to a CurrencyDisplay and the second to a
// CurrencyValueDisplay, and both must accept an amount.
TEST_F(RewardDisplaysTest, SlotsTakeCurrenciesInOrderAndTheSpareOnesHide) {
    auto& slots = Show<CurrencyRIDisplayController>("Test/Slots");
    // Nested rewards are flattened for the slots: coins take the first, the gems inside the inner
    // list the second, and energy arrives at index 2, where no slot is left. It is dropped with a
    // warning while the first two stay visible.
    slots.SetRewardInstance(All({Money("Coins", 1), All({Money("Gems", 2)}), Money("Energy", 3)}));
    EXPECT_THAT(Texts(slots), ElementsAre("1", "2"));
    EXPECT_THAT(
        TakeWarnings(),
        testing::IsSupersetOf({"[CurrencyRIDisplayController] DisplayReward - unable to display additional reward on "
                               "index 2 type CurrencyIntRewardInstance",
                               "[CurrencyRIDisplayController] DisplayReward - unable to display any reward. Type "
                               "received: MultiRewardInstance"}));
    // A new reward starts again at the first slot. The second one, which showed "2" a moment ago,
    // has to be switched off, or its old text would still be listed.
    slots.SetRewardInstance(Money("Gems", 4));
    EXPECT_THAT(Texts(slots), ElementsAre("4"));

    // Straight to the slots: the second takes the next amount, and then none is free.
    EXPECT_TRUE(slots.TryDisplayReward(Money("Coins", 5)));
    EXPECT_EQ(slots.CurrencyDisplayIndex(), 2);
    EXPECT_FALSE(slots.TryDisplayReward(Money("Coins", 6)));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(RewardDisplaysTest, ACurrencyPresetTakesTheCurrenciesOfItsFilterAndLeavesTheRestToItsTemplate) {
    const auto gems = New<CurrencyIntRewardDefinition>();
    gems->_currencyDefinition = Currency("Gems");
    const Ref<ARandomRewardDefinition> coins = Drawn(RandomMode::WithoutRandom, 1);
    // This definition may pay several currencies, so it does not match a single listed one: a
    // whitelist refuses it and a blacklist lets it through.
    const auto mixed = New<RandomMultiCurrencyRewardDefinition>();
    // NoCurrency shows that an empty whitelist takes nothing at all. AnyCurrency lists coins but
    // sets no filter mode, and its list then has no effect: gems and the mixed definition are
    // accepted too.
    const struct {
        const char* Preset;
        bool Coins, Gems, Mixed;
    } cases[] = {
        {"OnlyCoins", true, false, false},
        {"NoCurrency", false, false, false},
        {"NotCoins", false, true, true},
        {"AnyCurrency", true, true, true},
    };
    for (const auto& one : cases) {
        const auto preset = Assets::Load<CurrencyRewardDefinitionDisplayPreset>(std::string("Test/") + one.Preset);
        EXPECT_EQ(preset->CanDisplayRewardDefinition(*coins), one.Coins) << one.Preset;
        EXPECT_EQ(preset->CanDisplayRewardDefinition(*gems), one.Gems) << one.Preset;
        EXPECT_EQ(preset->CanDisplayRewardDefinition(*mixed), one.Mixed) << one.Preset;
    }
}

// A reward that no slot can take hides every slot, and says so.
TEST_F(RewardDisplaysTest, SlotsGivenNoCurrencyAllHide) {
    auto& slots = Show<CurrencyRIDisplayController>("Test/Slots");
    // Fills both slots first, so that the empty result further down shows that they were hidden
    // and not merely unused.
    slots.SetRewardInstance(All({Money("Coins", 1), Money("Gems", 2)}));
    ASSERT_THAT(Texts(slots), ElementsAre("1", "2"));
    // Drops whatever the first showing logged, because the warnings are matched exactly below.
    TakeWarnings();
    slots.SetRewardInstance(New<EmptyRewardInstance>());
    EXPECT_THAT(Texts(slots), ElementsAre());
    EXPECT_THAT(TakeWarnings(), ElementsAre("[CurrencyRIDisplayController] DisplayReward - unable to display any "
                                            "reward. Type received: EmptyRewardInstance"));
}

TEST_F(RewardDisplaysTest, ABubbleListsWhatATierPays) {
    auto& info = Show<RewardsInfoBubbleButton>("Test/Info");
    // Tier 7 lies past the last record, which starts at 5, so the bubble must list 555 and not
    // 111. The null passed next must not wipe this context, or the tiered bundle would have no
    // tier to pay by.
    info.SetRewardGeneratorContext(New<TieredBundleGeneratorContext>(7));
    info.SetRewardGeneratorContext(nullptr);
    const auto shared = Cast<RewardsInfoBubbleDefinition>(info.TryGetBubbleDefinition());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->RewardGenerator(), info.RewardGenerator()) << "the button writes its generator into the bubble";
    info.TryShowBubble();
    Play().WaitForText("555", 1);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Not(testing::Contains("111")))
        << "a context once set stays when the button is given none";

    // FirstTier takes the bubble and the generator from Info and adds just the context, so this
    // button needs no call to SetRewardGeneratorContext.
    auto& authored = Show<RewardsInfoBubbleButton>("Test/FirstTier");
    const auto tier = Cast<TieredBundleGeneratorContext>(
        Cast<RewardsInfoBubbleDefinition>(authored.TryGetBubbleDefinition())->RewardGeneratorContext());
    ASSERT_TRUE(tier) << "content authors the context";
    EXPECT_EQ(tier->Tier, 1);
}

// A wrapper's tile and a materials tile write the bare count, as the modifier would show it, through the formatter
// where there is one.
TEST_F(RewardDisplaysTest, APresetTileWritesItsCountAsTheModifierWouldMakeIt) {
    const auto packs = Assets::Load<BundleDefinition>("Test/Packs");
    // Makes a fresh tile for each call, so no text of one record can leak into the next. The
    // checks use Contains since a tile may carry other texts besides its count.
    const auto shown = [&](const std::string& tile, size_t record) {
        auto& display = Make<ABaseRewardPresetDisplay>(tile);
        display.DisplayReward(*packs->Records().at(record).RewardPreset(), nullptr);
        return Texts(display);
    };
    EXPECT_THAT(shown("Ui/Rewards/WrapperTile", 0), testing::Contains("3"));
    // The modifier multiplies 3 by 2.5 to 7.5, and the tile writes 7: the fraction is dropped, not
    // rounded up to 8.
    EXPECT_THAT(shown("Ui/Rewards/WrapperTile", 1), testing::Contains("7")) << "2.5 × 3, cut toward zero";
    EXPECT_THAT(shown("Ui/Rewards/MaterialPresetTile", 2), testing::Contains("10"));
    EXPECT_THAT(shown("Ui/Rewards/MaterialPresetTile", 3), testing::Contains("1200"));
    // Without a formatter 12400 is written digit by digit. Test/Formatted is the same tile with a
    // formatter assigned and turns the same record into "12.4K".
    EXPECT_THAT(shown("Ui/Rewards/WrapperTile", 4), testing::Contains("12400"));
    EXPECT_THAT(shown("Test/Formatted", 4), testing::Contains("12.4K"));
    auto& wrapper = Make<RewardWrapperRewardPresetDisplay>("Ui/Rewards/WrapperTile");
    wrapper.DisplayReward(*packs->Records().at(0).RewardPreset(), nullptr);
    EXPECT_EQ(wrapper.CurrentPreset()->Definition(), Assets::Load<RewardWrapperDefinition>("Test/Pack"));
    auto& materials = Make<RedadMaterialPresetDisplay>("Ui/Rewards/MaterialPresetTile");
    materials.DisplayReward(*packs->Records().at(2).RewardPreset(), nullptr);
    // The current preset is cast to the base type so that both sides compare as references to one
    // object: the tile keeps the record's own preset, not a copy.
    EXPECT_EQ(Cast<ARewardPreset>(materials.CurrentPreset()), packs->Records().at(2).RewardPreset());

    // A count whose text is switched off is kept, and written nowhere.
    auto& counted = Make<RewardWrapperRewardDisplay>("Test/Counted");
    counted.SetAmount(4);
    EXPECT_EQ(counted.RewardAmount(), 4);
    EXPECT_THAT(Texts(counted), ElementsAre(""));
}

// The bubble of a wrapper shows the look of the wrapper that its tile shows, or else that of the chest beside it, after
// the bubble's own; with neither it still opens, with its own look alone.
TEST_F(RewardDisplaysTest, AWrapperBubbleTakesTheWrappersLookOrElseTheChests) {
    // Reads the Icon of each look in the bubble, in order. A bubble of another type gives an empty
    // list, and a look without an icon, or with a null one, gives "none", so a failed check shows
    // which of these happened.
    const auto icons = [](RewardWrapperInfoBubbleButton& button) {
        const auto bubble = Cast<DynamicVisualInfoBubbleDefinition>(button.TryGetBubbleDefinition());
        std::vector<std::string> names;
        if (!bubble) return names;
        for (const VisualPresetBundle& visual : bubble->Visuals()) {
            const auto icon = visual.TryGetValueByUniqueID<Ref<Sprite>>("Icon");
            names.push_back(icon && *icon ? (*icon)->AssetName() : "none");
        }
        return names;
    };
    auto& bare = Make<RewardWrapperInfoBubbleButton>("Test/WrapperInfo");
    // Nothing has been shown on the tile yet, so just the Checkmark of the authored bubble
    // definition is left.
    EXPECT_THAT(icons(bare), ElementsAre("Checkmark"));

    auto& chest = Make<RewardWrapperInfoBubbleButton>("Test/WrapperInfo");
    chest.GetComponent<ChestDisplay>()->SetChest(Assets::Load<ChestDefinition>("Chests/Stars/Wooden"));
    EXPECT_THAT(icons(chest), ElementsAre("Checkmark", "Wooden"));

    const auto packs = Assets::Load<BundleDefinition>("Test/Packs");
    // The chest set above is not cleared, so both sources are present now. The list keeps two
    // entries: "Lock", from the visuals of Test/Pack, replaces "Wooden" instead of joining it.
    chest.GetComponent<RewardWrapperRewardPresetDisplay>()->DisplayReward(*packs->Records().at(0).RewardPreset(),
                                                                          nullptr);
    EXPECT_THAT(icons(chest), ElementsAre("Checkmark", "Lock")) << "the wrapper comes before the chest";
}

TEST_F(RewardDisplaysTest, APresetHandsOnItsChangedListAndTakesBackOnlyItsOwnPooledDisplays) {
    const auto preset = [](const char* key) { return Assets::Load<RewardInstanceDisplayPreset>(key); };
    // The incoming list is A and B. B is removed, C is added at the end, and A, though listed for
    // adding, is already there and is not doubled, which leaves A and C.
    EXPECT_THAT(preset("Test/Swapped")->GetDisplayPresetsForNestedDisplays({preset("Test/A"), preset("Test/B")}),
                ElementsAre(preset("Test/A"), preset("Test/C")));

    // Any object will do as a parent here; this one is used just to hold the displays.
    SceneObject& parent = Instantiate(*Assets::Load<SceneObject>("Test/Definitions"));
    const auto pooled = preset("Ui/Rewards/PooledCurrency");
    ABaseRewardInstanceDisplay* first = pooled->GetRewardInstanceDisplay(&parent, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Preset.Get(), pooled.Get());
    // Releasing switches the display off and parks it. Taking it back must undo this: it has to be
    // active again and attached to the parent passed in that call.
    first->ReleaseToPool();
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(pooled->GetRewardInstanceDisplay(&parent, false), first) << "taken back from the pool";
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), &parent);
    // The pool is empty again at this point, so a further request makes a new display. Handing out
    // the same one twice would put two rewards on one tile.
    EXPECT_NE(pooled->GetRewardInstanceDisplay(&parent, false), first) << "and only once";

    // A parked display destroyed meanwhile is let go of, and a new one is made in its place.
    first->ReleaseToPool();
    first->Owner().Destroy();
    // A frame passes between the destruction and the next request, so the pool comes upon an entry
    // whose object is gone. It must log that, skip the entry and still return a usable display.
    Play().RunFrames(1);
    ABaseRewardInstanceDisplay* remade = pooled->GetRewardInstanceDisplay(&parent, false);
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->Owner().Parent(), &parent);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[RewardDisplaysPool] Pooled object contained reference to destroyed object"));

    // A preset that is not pooled parks its displays too, but never takes one.
    ABaseRewardInstanceDisplay* made = preset("Test/A")->GetRewardInstanceDisplay(&parent, false);
    made->ReleaseToPool();
    EXPECT_NE(preset("Test/A")->GetRewardInstanceDisplay(&parent, false), made);

    // A template without a display gives the pool nothing to park and a caller no display, pooled or not.
    EXPECT_EQ(preset("Test/Bare")->InstantiateForPool(), nullptr);
    EXPECT_EQ(preset("Test/Bare")->GetRewardInstanceDisplay(&parent, false), nullptr);
}

// A hidden reward is passed over in silence; one that no preset takes is named, and the rest of the list still shows.
TEST_F(RewardDisplaysTest, ARewardThatNoPresetTakesIsNamedAndAHiddenOneIsPassedOverQuietly) {
    auto& list = Make<RewardInstanceDisplayController>("Ui/Rewards/List");
    SceneObject& parent = list.Owner();
    // An empty preset list means that no reward can be shown. Both calls below return false, and
    // the warning alone separates a reward that is meant to stay hidden from one that found no
    // preset.
    const RewardInstanceDisplayPreset::List none;
    TakeWarnings();
    EXPECT_FALSE(MultiRewardInstanceDisplay::DisplayRewardInstance(New<EmptyRewardInstance>().Get(), parent, none, {}));
    EXPECT_TRUE(TakeWarnings().empty());
    EXPECT_FALSE(MultiRewardInstanceDisplay::DisplayRewardInstance(Money("Coins", 5).Get(), parent, none, {}));
    EXPECT_THAT(TakeWarnings(), ElementsAre("[MultiRewardInstanceDisplay] RewardInstanceDisplay not found in "
                                            "AvailableDisplays for 'CurrencyIntRewardInstance'"));

    std::vector<std::string> assigned;
    // Records each reward that is given a display. The empty reward must not appear here, so a
    // listener can count on every call standing for a tile that exists.
    list.OnDisplayAssignedEvent.Add(
        {&list, [&](IRewardInstance& reward, ABaseRewardInstanceDisplay&) { assigned.push_back(reward.TypeName()); }});
    list.SetRewardInstance(All({New<EmptyRewardInstance>(), Money("Gems", 2)}));
    EXPECT_THAT(assigned, ElementsAre("CurrencyIntRewardInstance"));
    EXPECT_THAT(Texts(list), ElementsAre("2"));
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(RewardDisplaysTest, APooledBoxHoldsOnlyItsLatestSkinnedRewards) {
    const auto skin = Assets::Load<RewardWrapperVisualDefinition>("Test/Skin");
    auto& boxes = Show<RewardInstanceDisplayController>("Test/Boxes");
    // The outer list takes the pooled Box, and the wrapper reward inside it takes Skinned. The
    // second round, with 8, must clear what the box held before; otherwise "3" would still be
    // listed beside "8".
    for (const int amount : {3, 8}) boxes.ReplaceRewardInstance(All({New<RewardWrapperRewardInstance>(skin, amount)}));
    EXPECT_THAT(Texts(boxes), ElementsAre("8"));
    // The path runs from the list to the box and on to its child "Inside", the custom parent under
    // which the box places its content. The image below it takes its sprite from the skin by the
    // id Visuals/Icon, which Test/Skin maps to the lock.
    ASSERT_EQ(boxes.Owner().Child(0).Child(0).Name(), "Inside");
    EXPECT_EQ(boxes.Owner().Child(0).Child(0).GetComponentInChildren<Image>()->GetSprite(),
              Assets::Load<Sprite>("Icons/Lock"));
}

TEST_F(RewardDisplaysTest, ASkinGivesItsDefaultsForAMissingIdOrEntryAndSaysWhichEachTime) {
    // Look has one entry for a sprite and one for a sprite name, and it sets a default sprite but
    // no default name. The fallback for a name is therefore the built-in "missing".
    const auto skin = Assets::Load<RewardWrapperSkin>("Test/Look");
    const auto named = Assets::Load<SpriteNameVisualID>("Test/Named");
    const auto unnamed = Assets::Load<SpriteNameVisualID>("Test/Unnamed");
    TakeWarnings();
    EXPECT_EQ(skin->GetSprite(Assets::Load<SpriteVisualID>("Visuals/Icon").Get()), Assets::Load<Sprite>("Icons/Lock"));
    // Named has no UniqueID and is found under its own asset name. Unnamed does have one, "sheet",
    // which matches no entry, yet the warnings further down call it by its asset name.
    EXPECT_EQ(skin->GetSpriteName(named.Get()), "pack");
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());

    const auto fallback = Assets::Load<Sprite>("Icons/Checkmark");
    EXPECT_EQ(skin->GetSprite(Assets::Load<SpriteVisualID>("Visuals/Badge").Get()), fallback);
    EXPECT_EQ(skin->GetSprite(nullptr), fallback);
    // The same id is asked for twice on purpose: the warning has to come both times and not just
    // the first. The cast gives the null the same pointer type as the others, without which the
    // list's element type could not be deduced.
    for (const SpriteNameVisualID* id : {unnamed.Get(), unnamed.Get(), static_cast<SpriteNameVisualID*>(nullptr)})
        EXPECT_EQ(skin->GetSpriteName(id), "missing");
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("[RewardWrapperSkin](Look) Sprite is not defined for Badge returning default value",
                            "[RewardWrapperSkin](Look) spriteID is null - returning default value",
                            "[RewardWrapperSkin](Look) SpriteName is not defined for Unnamed returning default value",
                            "[RewardWrapperSkin](Look) SpriteName is not defined for Unnamed returning default value",
                            "[RewardWrapperSkin](Look) spriteNameID is null - returning default value"));
}

}  // namespace
}  // namespace Entities
