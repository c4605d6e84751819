/*
 * Claims glowstone cores and follows them through the claim window, its offers and the windows
 * that list the odds. A claimed core opens the window, and a further core claimed meanwhile is
 * taken by that same window, which then sets itself up from the new core's data. That data also
 * chooses the tab on which the odds open, and the choice travels in the context of the button that
 * opens them. The test content adds roll tables and windows made for single cases, such as a table
 * with a coin record or a tab without a template.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Entities/Rewards/GemCores/GemCoresClaimWindowController.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/Util/WindowButtons.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;

// A coin record between two glowstones: it takes its share of the odds, and no display.
constexpr const char* CONTENT = R"(
assets:
  Table: !RollTableDefinition
    Records:
      - {Frequency: 1, Preset: !GemRewardPreset {Amount: 1, MinRarity: Rarities/Common, MaxRarity: Rarities/Common}}
      - {Frequency: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5}}
      - {Frequency: 2, Preset: !GemRewardPreset {Amount: 1, MinRarity: Rarities/Epic, MaxRarity: Rarities/Epic}}
  Gems: !RollTableDefinition
    Records:
      - {Frequency: 1, Preset: !GemRewardPreset {Amount: 1, MinRarity: Rarities/Common, MaxRarity: Rarities/Common}}
      - {Frequency: 1, Preset: !GemRewardPreset {Amount: 1, MinRarity: Rarities/Rare, MaxRarity: Rarities/Rare}}
      - {Frequency: 2, Preset: !GemRewardPreset {Amount: 1, MinRarity: Rarities/Epic, MaxRarity: Rarities/Epic}}
  Bare:
    components: [!RectTransform {}, !GemDropChanceTabDisplay {Displays: {ParentTransform: "#"}}]
  # A core whose window sells one offer, and opens the odds on the brilliant tab.
  OneOffer: !GemCoreChestDefinition
    NameLocalized: Chests/GlowstoneCore
    RewardGenerator: !BundleDefinition {Records: [!RollTableRewardPreset {Generator: Chests/GemCores/Draws, Amount: 1}]}
    OverrideClaimMetaData: true
    ClaimMetaData: !OpenWindowClaimMetaData
      Behavior: ShowBoth
      ClaimWindowOverride: Chests/GemCores/ClaimWindow
      ClaimWindowExtraData: !GemCoresClaimWindowData {Offers: [Chests/GemCores/One], HintTabType: Brilliant}
  Tabbed: !WindowDefinition {TemplateReference: Test/TabbedWindow}
  TabbedWindow:
    use: Ui/Window
    with: {Title: Chests/CoreChances, Accent: $Violet, Width: 484}
    components:
      - !TabGroupController {Tabs: ["#Common", "#Brilliant"]}
      - !GemDropChanceWindowController
        TabGroupController: "#"
        TabRecords: [{TabType: Common, TabController: "#Common", TabDisplay: "#Table", RollTableDefinition: Test/Gems}, {TabType: Brilliant, TabController: "#Brilliant", TabDisplay: "#Table", RollTableDefinition: Test/Gems}]
    children:
      - {name: Common, use: Ui/SecondaryButton, components: [!TabController {Page: "#Table"}]}
      - {name: Brilliant, use: Ui/SecondaryButton, components: [!TabController {Page: "#Table"}]}
      - {name: Table, components: [!RectTransform {}, !GemDropChanceTabDisplay {Displays: {Template: Chests/GemCores/Chance, ParentTransform: "#"}}]}
  OneTab: !WindowDefinition {TemplateReference: Test/OneTabWindow}
  OneTabWindow:
    use: Test/TabbedWindow
    components:
      - !GemDropChanceWindowController {TabRecords: [{TabType: Common, TabController: "#Common", TabDisplay: "#Table", RollTableDefinition: Test/Gems}]}
  Chances: !WindowDefinition {TemplateReference: Test/ChancesWindow}
  ChancesWindow:
    use: Ui/Window
    with: {Title: Chests/CoreChances, Accent: $Violet, Width: 484}
    components: [!GemDropChanceWindowController {TabRecords: [{TabDisplay: "#Table", RollTableDefinition: Test/Table}]}]
    children:
      - name: Table
        components: [!RectTransform {Size: [428, 0]}, !FlowLayout {Spacing: 8}, !GemDropChanceTabDisplay {Displays: {Template: Chests/GemCores/Chance, ParentTransform: "#"}}]
)";

// Boots with the test content beside the game's own, so a test may mix the real core with the
// assets made above.
class GemCoresTest : public RewardTest {
public:
    GemCoresTest() {
        // Has to come before Boot. The name given here becomes the prefix: the entry Table is
        // loaded as Test/Table, and the entries refer to each other in the same way.
        AddContent("Test", CONTENT);
        Boot();
    }

    // Makes a new instance on every call, so a test can claim several cores in a row without
    // handing in one that has been claimed.
    static Ref<IRewardInstance> Core() {
        return New<ChestRewardInstance>(Assets::Load<ChestDefinition>("Chests/GemCores/Core"), 1);
    }
    static size_t OpenWindows() { return AGame::Service<WindowManager>()->OpenedWindows().size(); }
    // Keeps the order in which the texts are listed, so a test can check the sequence of the odds
    // as well as their values.
    static std::vector<std::string> Percentages() {
        std::vector<std::string> found;
        for (const std::string& text : App::GameState::VisibleTexts()) {
            if (text.ends_with("%")) found.push_back(text);
        }
        return found;
    }
};

TEST_F(GemCoresTest, ACoreClaimedWhileItsWindowIsOpenOpensThereAndNoSecondWindowFollows) {
    ASSERT_TRUE(Claimer().TryClaim(*Core(), nullptr));
    Press("More");
    // The Chances button marks the end of the opening, which is why it gets a long limit. The
    // tests here wait for it before they look at the offers or claim another core.
    Play().WaitFor("Chances", 10);
    ASSERT_EQ(OpenWindows(), 1u);

    // The window hears every purchase, and tells one of the offers that it shows.
    auto& window = *Scene::FindComponents<GemCoresClaimWindowController>().at(0);
    EXPECT_FALSE(window.BoughtAShownOffer());
    const auto offered = Scene::FindComponents<OfferController>().at(0)->CurrentOffer();
    ASSERT_TRUE(offered);
    OfferManager& offers = *AGame::Service<OfferManager>();
    // Dispatched by hand and without a purchase context: which offer was bought is all that the
    // window needs to set its flag.
    offers.OfferPurchased.Dispatch(offered, nullptr);
    EXPECT_TRUE(window.BoughtAShownOffer());

    // Bought elsewhere or in the window: the open window takes it, with no second arrival.
    ASSERT_TRUE(Claimer().TryClaim(*Core(), nullptr));
    // The short limit is part of the check, as a second arrival would take longer than that to
    // reach the tap.
    Play().WaitFor("Tap", 1);
    EXPECT_EQ(OpenWindows(), 1u);
    Play().Tap("Tap");
    Play().WaitFor("More", 2);
    Play().WaitForText("×1");

    Play().Wait(2);
    Press("Collect");
    Play().Wait(3);
    // One Collect ends it all. Had the second core queued a window of its own, that one would be
    // open by now.
    EXPECT_EQ(OpenWindows(), 0u);
    EXPECT_FALSE(Shows("More"));
}

TEST_F(GemCoresTest, TheOddsCountEveryRecordAndShowOnlyTheGlowstones) {
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Test/Chances"));
    Play().WaitForText("Glowstone odds");
    // The frequencies are 1, 1 and 2, so the total is 4: the common glowstone has 1/4 and the epic
    // one 2/4. The coin record has the remaining quarter and no line of its own. Were it left out
    // of the total, the two would read 33.33% and 66.67%.
    EXPECT_THAT(Percentages(), testing::ElementsAre("25.00%", "50.00%"));
}

// Each core's data sets the window up: its offers in order, the rest of the offer views hidden, and the odds' tab.
TEST_F(GemCoresTest, TheWindowShowsTheOffersOfTheOpenCoresDataAndItsHintTab) {
    // Lists the offer views by name in the order of the hierarchy. The search covers active
    // objects only, so a view that the window has hidden drops out of the list.
    const auto shown = [] {
        std::vector<std::string> names;
        const SceneObject& window = Scene::FindComponents<GemCoresClaimWindowController>().at(0)->Owner();
        for (OfferController* offer : window.GetComponentsInChildren<OfferController>())
            names.push_back(offer->Owner().Name());
        return names;
    };
    // Finds the button by the type of its context and not by name, inactive buttons included, and
    // reads the tab that it would open. Common is also the answer when no button carries such a
    // context.
    const auto hint = [] {
        for (OpenWindowButton* button : Scene::FindComponents<OpenWindowButton>(Inactive::Include)) {
            if (const auto chances = Cast<GemDropChanceWindowContext>(button->Context()))
                return chances->DefaultTabType();
        }
        return GemDropChanceTabType::Common;
    };
    ASSERT_TRUE(Claimer().TryClaim(*Core(), nullptr));
    Press("More");
    Play().WaitFor("Chances", 10);
    EXPECT_THAT(shown(), testing::ElementsAre("One", "Ten"));

    // Claimed without collecting the first core, so the window is reused and has to replace what
    // it showed before: the second offer goes away and the hint moves to Brilliant. The third
    // claim checks the way back, where a leftover from this core would show.
    const auto one = New<ChestRewardInstance>(Assets::Load<ChestDefinition>("Test/OneOffer"), 1);
    ASSERT_TRUE(Claimer().TryClaim(*one, nullptr));
    Press("More");
    Play().WaitFor("Chances", 10);
    EXPECT_THAT(shown(), testing::ElementsAre("One"));
    EXPECT_EQ(hint(), GemDropChanceTabType::Brilliant);

    ASSERT_TRUE(Claimer().TryClaim(*Core(), nullptr));
    Press("More");
    Play().WaitFor("Chances", 10);
    EXPECT_THAT(shown(), testing::ElementsAre("One", "Ten")) << "a later core's two offers show both again";
    EXPECT_EQ(hint(), GemDropChanceTabType::Common);
}

// The window opens on the tab that its context names, and on the group's own default when no record has that tab.
TEST_F(GemCoresTest, TheChancesWindowOpensOnTheTabThatItsContextNames) {
    // One window to open, the tab that its context asks for, and the tab that should come up.
    struct Case {
        const char* window;
        GemDropChanceTabType hint;
        const char* tab;  ///< None: the group's default.
    };
    // In the last case the window has a record for Common alone, so the hint for Brilliant matches
    // nothing and the group's InitialTab must stay unset.
    for (const Case& test : {Case{"Test/Tabbed", GemDropChanceTabType::Brilliant, "Brilliant"},
                             Case{"Test/Tabbed", GemDropChanceTabType::Common, "Common"},
                             Case{"Test/OneTab", GemDropChanceTabType::Brilliant, nullptr}}) {
        const auto context = New<GemDropChanceWindowContext>();
        context->SetDefaultTabType(test.hint);
        AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>(test.window), context);
        // The window needs a few frames to come up and choose its tab before the group can be
        // asked.
        Play().RunFrames(3);
        const auto& group = *Scene::FindComponents<TabGroupController>().at(0);
        EXPECT_EQ(group.InitialTab ? group.InitialTab->Owner().Name() : "none", test.tab ? test.tab : "none")
            << test.window;
        // Closed without its animation and given frames to go, so that the next round's lookup of
        // the first group finds the new window and not this one.
        Scene::FindComponents<GemDropChanceWindowController>().at(0)->CloseWindowImmediately();
        Play().RunFrames(3);
    }
}

// A tab with no template to make its displays from cannot show the table; it says so and shows nothing new.
TEST_F(GemCoresTest, ATabWithTooFewDisplaysForItsTableSaysSo) {
    // The play button serves only to find an object of the menu that the tab can be attached to.
    SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
    auto& tab = *Instantiate(*Assets::Load<SceneObject>("Test/Bare"), &menu).GetComponent<GemDropChanceTabDisplay>();
    TakeErrors();  // shown before it had a table
    // The table has three records and the tab has neither a display of its own nor a template to
    // make one from. That is reported as an error and not thrown, so the caller carries on.
    EXPECT_NO_THROW(tab.SetDefinition(Assets::Load<RollTableDefinition>("Test/Gems")));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("[GemDropChanceTabController] Not enough displays for the roll table records."));
}

}  // namespace
}  // namespace Entities
