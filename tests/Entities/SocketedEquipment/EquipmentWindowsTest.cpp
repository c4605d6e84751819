/*
 * Drives the equipment windows in a running game and compares what they show with what the
 * services hold. A test adds its content, boots, grants gems through the reward claimer, and then
 * opens a window by a press or through a service. Presses act on the windows, which call the
 * equipment, currency and window services, and the displays follow in later frames. That is why
 * waits stand between an action and the check of its visible result. Much of the work is done on
 * the blade and its active set, which the fixture's helpers share.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/HeroSkins/Views/HeroDisplays.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemMergeManager.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentCheats.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/SocketedEquipment/Views/EquipmentButtons.h"
#include "Entities/SocketedEquipment/Views/EquipmentItemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemBonusTotals.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Entities/SocketedEquipment/Views/GemManualMergeViews.h"
#include "Entities/SocketedEquipment/Views/GemRerollViews.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/ToggleState.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;
using testing::ElementsAre, testing::HasSubstr;

// Five more bonuses for the blade, so that its six sockets can be full of different ones.
constexpr const char* MORE_BONUSES = R"(assets:
  B1: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B2: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B3: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B4: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B5: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
)";

class EquipmentWindowsTest : public RewardTest {
public:
    // Added in the constructor, so that the bonuses are in place before a test calls Boot.
    EquipmentWindowsTest() { AddContent("Equipment/More", MORE_BONUSES); }

    static SocketedEquipmentManager& Equipment() { return *AGame::Service<SocketedEquipmentManager>(); }
    static EquipmentItemInstance& Blade() {
        return Equipment().GetEquipmentByType(Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"));
    }
    // Grants a blade gem by way of a claimed reward and takes the last gem in the save data as the
    // new one, so it relies on a claim appending to that list. The rarity is an asset name below
    // Rarities. The result refers to the owned gem itself, not to a copy, so a test can socket it
    // or change it.
    static GemInstance& Own(const std::string& bonus, const std::string& rarity = "Common") {
        const auto reward =
            New<GemRewardInstance>(Assets::Load<GemBonusDefinition>(bonus),
                                   Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"),
                                   Assets::Load<RarityDefinition>("Rarities/" + rarity));
        EXPECT_TRUE(Claimer().TryClaimSilently(*reward).Success);
        return *Equipment().SaveData().AllGems().back();
    }
    // Counts the active set alone, the same set that these tests pass to TryEquipGem.
    static size_t Socketed() { return Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()).size(); }
    // A null gem opens the window on the blade with no gem given. Waiting for the level-up button
    // means that a test can press the window's controls as soon as this returns.
    void OpenDetails(GemInstance* gem) {
        Equipment().OpenSlotDetailsWindow(Blade(), gem);
        Play().WaitFor("LevelUp/Button", 5);
    }
};

TEST_F(EquipmentWindowsTest, ReplaceModeEndsOnCancelAndNeverOutlivesTheOpeningThatStartedIt) {
    Boot();
    for (const char* bonus : {"Equipment/Definitions/Keen", "Equipment/Definitions/Swift", "Equipment/More/B1",
                              "Equipment/More/B2", "Equipment/More/B3", "Equipment/More/B4"}) {
        GemCompatibilityState state;
        ASSERT_TRUE(Blade().TryEquipGem(Own(bonus), Equipment().ActiveEquipmentSet(), state));
    }
    // B5 is on none of the six socketed gems. There is neither a free socket nor a weaker gem of
    // the same bonus to displace, so Equip has to ask which gem should go.
    GemInstance& seventh = Own("Equipment/More/B5");
    ASSERT_EQ(Socketed(), 6u);

    OpenDetails(&seventh);
    Press("Equip");
    ASSERT_TRUE(Shows("Cancel")) << "full sockets and a new bonus: choose a glowstone to swap out";
    EXPECT_FALSE(Shows("Equip"));
    Press("Cancel");
    // The buttons are looked at only after a short wait, as the change back from replace mode has
    // to reach the screen first.
    Play().Wait(0.2);
    EXPECT_FALSE(Shows("Cancel"));
    EXPECT_TRUE(Shows("Equip"));

    // Replace mode is entered again and this time left by closing the window, with the seventh gem
    // still pending. That is the state which must not carry over into the next opening.
    Press("Equip");
    ASSERT_TRUE(Shows("Cancel"));
    Press("Close");
    Play().Wait(1);
    // No gem is given here, so a pending one could only come from the opening before. If it had
    // survived, the tap on Socket1 below would swap the seventh gem in.
    OpenDetails(nullptr);
    EXPECT_FALSE(Shows("Cancel")) << "a new opening starts out of replace mode";
    Press("Socket1");
    Play().Wait(0.2);
    EXPECT_EQ(Socketed(), 6u) << "the tap chose the socketed glowstone, and swapped in nothing";
    // The count above cannot tell a swap from no swap, since both leave six gems; this check
    // settles it.
    EXPECT_FALSE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), Ref<GemInstance>(&seventh)));

    // Once more, to the end: a swap takes the tapped glowstone out and puts the pending one in.
    Press("Close");
    Play().Wait(1);
    OpenDetails(&seventh);
    Press("Equip");
    // Fetched before the tap, because the swap changes the list. The gem at its front is the one
    // that Socket1 must give up, and the Ref keeps it at hand for the comparison afterwards.
    const Ref<GemInstance> first = Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()).front();
    Press("Socket1");
    Play().Wait(0.2);
    EXPECT_EQ(Socketed(), 6u);
    EXPECT_TRUE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), Ref<GemInstance>(&seventh)));
    EXPECT_FALSE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), first));
    // A finished swap ends replace mode too, with no Cancel needed.
    EXPECT_FALSE(Shows("Cancel"));
}

// The service hands back the details window that it opened, and says plainly when it has none to open. Its cheats hook
// has no cheats in this build and is gone once the game runs.
TEST_F(EquipmentWindowsTest, TheItemWindowComesBackAsItOpensAndWithoutOneNothingDoes) {
    Boot();
    EXPECT_TRUE(Scene::FindComponents<SocketedEquipmentCheats>().empty());
    // The detail comes back from the call itself, but its state is compared only after the wait
    // below, when the window has had time to finish opening.
    const Ref<WindowDetail> detail = Equipment().OpenSlotDetailsWindow(Blade(), nullptr);
    ASSERT_TRUE(detail);
    Play().WaitFor("LevelUp/Button", 5);
    EXPECT_EQ(detail->State(), WindowState::Opened);
    EXPECT_EQ(detail->GetWindowDefinition(), Assets::Load<WindowDefinition>("Equipment/ItemWindow/Details"));
    const std::vector<EquipmentItemDisplay*> shown = Scene::FindComponents<EquipmentItemDisplay>();
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // item shown.
    ASSERT_FALSE(shown.empty());
    for (EquipmentItemDisplay* display : shown) EXPECT_EQ(display->GetEquipmentItemInstance(), &Blade());
    for (EquippedGemDisplay* socket : Scene::FindComponents<EquippedGemDisplay>()) {
        EXPECT_EQ(socket->GetGemInstance(), nullptr) << "the blade holds no glowstone";
        // A socket hands out the button of the gem display inside it, so a listener added through
        // either one hears the same taps.
        EXPECT_EQ(socket->GetButton(), socket->GetGemDisplay().GetButton());
    }

    // A manager made with New has no authored window definition. Opening then returns null and
    // logs one error, and the blade passed in plays no part in that.
    const auto unauthored = New<SocketedEquipmentManager>();
    EXPECT_FALSE(unauthored->OpenSlotDetailsWindow(Blade(), nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre("SocketedEquipmentModule: Slot details window definition is not set."));
}

// A power display that was given no text shows nothing and says nothing; one with a text shows the power, and shows
// it anew at the end of a frame in which the equipment or the current hero changed.
TEST_F(EquipmentWindowsTest, AHeroPowerDisplayWithoutItsTextStaysQuiet) {
    // Two displays share one view: Bare leaves PowerText unset, while Shown points it at the Text
    // on its own object. Any error from Bare would turn up in the check at the end of the test.
    AddContent("Tests/Power", R"(
layer: UI
components: [!Canvas {Mode: Camera}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
children:
  - {name: Bare, components: [!RectTransform {}, !SocketedEquipmentHeroPowerDisplay {}]}
  - {name: Shown, components: [!RectTransform {}, !Text {}, !SocketedEquipmentHeroPowerDisplay {PowerText: "#"}]})");
    Boot();
    SceneObject& power = Instantiate(*Assets::Load<SceneObject>("Tests/Power"));
    // No window opens this view, so the test sends the show event itself.
    power.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    // The text is written at the end of a frame, so frames have to run after the view is shown,
    // and again after each change, before it is read.
    Play().RunFrames(2);
    const std::string before = power.Child(1).GetComponent<Text>()->PlainText();
    EXPECT_FALSE(before.empty());
    AGame::Service<HeroSkinsManager>()->SetCurrentHero(Assets::Load<HeroDefinition>("Equipment/Heroes/Ember"));
    Play().RunFrames(2);
    const std::string withEmber = power.Child(1).GetComponent<Text>()->PlainText();
    EXPECT_NE(withEmber, before);
    // The level is set directly, with no price paid, as only the change in power matters here. The
    // new text is compared with the one read after the hero change, so that the difference can be
    // put down to the level alone.
    Blade().SetLevel(Blade().Level() + 20);
    Play().RunFrames(2);
    EXPECT_NE(power.Child(1).GetComponent<Text>()->PlainText(), withEmber);
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

// Opened on a new glowstone, the window chooses it, takes its new mark off and says what setting it would do; a
// rarer glowstone of a socketed bonus goes in place of the weaker one, which returns to the spares.
TEST_F(EquipmentWindowsTest, OpeningOnANewGlowstoneChoosesItAndARarerOneOfItsBonusTakesTheWeakersSocket) {
    Boot();
    // Both gems carry Keen and differ only in rarity. With one of six sockets in use there is
    // plenty of room, so if the common gem leaves, it is because of the shared bonus and not for
    // want of a socket.
    GemInstance& common = Own("Equipment/Definitions/Keen");
    GemCompatibilityState state;
    ASSERT_TRUE(Blade().TryEquipGem(common, Equipment().ActiveEquipmentSet(), state));
    GemInstance& rare = Own("Equipment/Definitions/Keen", "Rare");
    // Set by hand, so that the check below starts from a known mark whatever the claim did.
    rare.SetIsNew(true);

    OpenDetails(&rare);
    EXPECT_FALSE(rare.IsNew()) << "seen once it is chosen";
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Ready to set"));
    Press("Equip");
    Play().Wait(0.3);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Set in place of a weaker one"));
    const auto socketed = Blade().GetEquippedGems(Equipment().ActiveEquipmentSet());
    EXPECT_TRUE(Holds(socketed, Ref<GemInstance>(&rare)));
    EXPECT_FALSE(Holds(socketed, Ref<GemInstance>(&common)));
    // The list of all gems holds socketed and spare ones alike. Being in it, but not in the
    // socketed list, is what makes the common gem a spare again.
    EXPECT_TRUE(Holds(Equipment().SaveData().AllGems(), Ref<GemInstance>(&common))) << "back among the spares";
}

// A level-up that cannot be paid is refused with its warning: short of plans it says so, short of coins alone it
// opens the shop at the coins. One that can be paid is bought.
TEST_F(EquipmentWindowsTest, AnUnaffordableLevelUpNamesThePlansOrOpensTheShopAtTheCoins) {
    Boot();
    ICurrencyManager& currencies = *AGame::Service<ICurrencyManager>();
    const auto plans = Assets::Load<ABaseCurrencyDefinition>("Equipment/Definitions/BladeBlueprints");
    // With both balances at zero the first refusal has two causes. The missing plans win: the hint
    // names them and the shop stays shut, although coins are short as well.
    currencies.SetCurrency({Currency("Coins"), 0});
    currencies.SetCurrency({plans, 0});
    const int level = Blade().Level();
    // Looks the window up anew at each call, because the shop opens and is closed again in the
    // course of the test.
    const auto shopOpen = [] { return AGame::Service<WindowManager>()->GetOpenedWindow("Shop") != nullptr; };
    // Contains compares whole entries, so this has to equal the logged warning character for
    // character, closing bracket included.
    const std::string refused = "[EquipmentItemDetailsWindowController] Level up is not available.]";

    OpenDetails(nullptr);
    Press("LevelUp/Button");
    Play().Wait(0.3);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Not enough plans to level up"));
    EXPECT_FALSE(shopOpen()) << "the shop sells no plans";
    EXPECT_THAT(TakeWarnings(), testing::Contains(refused));

    // Now the plans suffice and the coins are still at zero, which leaves coins as the only thing
    // short.
    currencies.SetCurrency({plans, 500});
    Play().Wait(0.3);
    Press("LevelUp/Button");
    Play().Wait(1);
    EXPECT_TRUE(shopOpen()) << "coins are all that is missing";
    EXPECT_THAT(TakeWarnings(), testing::Contains(refused));
    // Two refused presses must have left the level where it was at the start.
    EXPECT_EQ(Blade().Level(), level);
    // The shop is closed here so that the last check of the test speaks of the paid press and not
    // of this refusal.
    AGame::Service<WindowManager>()->CloseWindowImmediately("Shop");
    Play().RunFrames(2);

    // Both currencies now cover the price. One press buys exactly one level; of the price, only
    // that coins were taken is checked, so a change to the price table does not break the test.
    currencies.SetCurrency({Currency("Coins"), 100000});
    Play().Wait(0.3);
    Press("LevelUp/Button");
    Play().Wait(0.3);
    EXPECT_EQ(Blade().Level(), level + 1);
    EXPECT_LT(Balance("Coins"), 100000);
    EXPECT_FALSE(shopOpen());
}

// A hero tapped in the equipment screen's own hero list opens that hero's details.
TEST_F(EquipmentWindowsTest, TheEquipmentViewOpensTheDetailsOfAHeroTappedInItsList) {
    // A reduced view with the two scrollers that the controller refers to by name, and a lone
    // HeroDisplay that stands in for a tapped row.
    AddContent("Tests/HeroView", R"(
components: [!Canvas {Mode: Camera}, !ParentViewBehaviour {}, !EquipmentViewController {GemsScroller: "#Gems", HeroesScroller: "#Heroes"}]
children:
  - name: Gems
    components: [!RectTransform {}, !ListView {Content: "#Rows"}, !GemsInventoryScrollerDisplay {Scroller: "#", GemsRowTemplate: Equipment/Gem/Row}]
    children: [{name: Rows, components: [!RectTransform {}]}]
  - name: Heroes
    components: [!RectTransform {}, !ListView {Content: "#Rows"}, !HeroesInventoryScrollerDisplay {Scroller: "#", HeroRowTemplate: Heroes/Parts/Row}]
    children: [{name: Rows, components: [!RectTransform {}]}]
  - {name: Hero, components: [!RectTransform {}, !HeroDisplay {}]})");
    Boot();
    // The children are reached below by their order in the content: 0 is Gems, 1 is Heroes and 2
    // is Hero. Reordering them there would break the lookups.
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Tests/HeroView"));
    HeroDisplay& hero = *view.Child(2).GetComponent<HeroDisplay>();
    hero.SetHero(Assets::Load<HeroDefinition>("Equipment/Heroes/Warden"));
    // The tap is played by sending the list's own signal. The display passed along is not a row of
    // that list, so the controller has to take the hero from the display it is handed.
    view.Child(1).GetComponent<HeroesInventoryScrollerDisplay>()->SignalHeroClicked.Dispatch(hero);
    Play().Wait(1);
    EXPECT_TRUE(
        AGame::Service<WindowManager>()->IsWindowOpened(*Assets::Load<WindowDefinition>("Heroes/Windows/Detail")));
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

// The merge button says why it does nothing while no five spare glowstones of a kind are there, and opens the merge
// once they are, its look following the change.
TEST_F(EquipmentWindowsTest, TheMergeButtonHintsUntilAGroupExistsAndThenOpensTheMerge) {
    Boot();
    Press("Equipment");
    Play().Wait(1);
    // The toggle is found by its name together with a GemMergeButton among its parents, since the
    // quick upgrade's button has a Ready toggle too. The failure is recorded because the false
    // returned for a missing toggle would by itself satisfy the first check.
    const auto ready = [] {
        for (ToggleState* toggle : Scene::FindComponents<ToggleState>()) {
            if (toggle->Owner().Name() == "Ready" && toggle->Owner().GetComponentInParent<GemMergeButton>())
                return toggle->State();
        }
        ADD_FAILURE() << "the merge button has no Ready toggle";
        return false;
    };
    const auto merge = Assets::Load<WindowDefinition>("Equipment/Windows/Merge");
    Press("Merge");
    Play().Wait(0.3);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Five spare glowstones of one kind are needed."));
    EXPECT_FALSE(AGame::Service<WindowManager>()->IsWindowOpened(*merge));
    EXPECT_FALSE(ready());

    // These gems share bonus, item type and rarity and none is socketed, so they make one full
    // group. The hint checked above spells the number out as a word and has to be changed together
    // with this constant.
    for (int i = 0; i < GemMergeManager::NUMBER_OF_GEMS_NEEDED_TO_MERGE; ++i) Own("Equipment/Definitions/Keen");
    Play().Wait(0.3);
    EXPECT_TRUE(ready()) << "the button follows the merge's availability";
    Press("Merge");
    Play().Wait(1);
    EXPECT_TRUE(AGame::Service<WindowManager>()->IsWindowOpened(*merge));
}

// The quick upgrade's button hints while nothing is affordable; its window plans on opening and cancels unspent.
TEST_F(EquipmentWindowsTest, TheQuickUpgradeHintsUntilALevelIsAffordableAndItsCancelSpendsNothing) {
    Boot();
    ICurrencyManager& currencies = *AGame::Service<ICurrencyManager>();
    // Without coins no level can be paid for, whatever plans a new game holds, so the button must
    // hint.
    currencies.SetCurrency({Currency("Coins"), 0});
    Press("Equipment");
    Play().Wait(1);
    // The same search as for the merge button, here under a QuickUpgradeButton. A missing toggle
    // is recorded as a failure, since a bare false would pass as "not ready".
    const auto ready = [] {
        for (ToggleState* toggle : Scene::FindComponents<ToggleState>()) {
            if (toggle->Owner().Name() == "Ready" && toggle->Owner().GetComponentInParent<QuickUpgradeButton>())
                return toggle->State();
        }
        ADD_FAILURE() << "the quick-upgrade button has no Ready toggle";
        return false;
    };
    const auto window = Assets::Load<WindowDefinition>("Equipment/Windows/QuickUpgrade");
    Press("UpgradeAll");
    Play().Wait(0.3);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Nothing to upgrade yet."));
    EXPECT_FALSE(AGame::Service<WindowManager>()->IsWindowOpened(*window));
    EXPECT_FALSE(ready());

    currencies.SetCurrency({Currency("Coins"), 100000});
    // Plans go to three item types only, the blade among them, so its level can serve below as the
    // measure of what was spent.
    for (const char* prints : {"BladeBlueprints", "ShieldBlueprints", "RingBlueprints"})
        currencies.SetCurrency(
            {Assets::Load<ABaseCurrencyDefinition>(std::string("Equipment/Definitions/") + prints), 500});
    Play().Wait(0.3);
    EXPECT_TRUE(ready()) << "the button follows the equipment's affordable levels";
    const int level = Blade().Level();
    Press("UpgradeAll");
    // Waits for the window's own button, as the press that follows needs the window to be on
    // screen.
    Play().WaitFor("Cancel", 5);
    EXPECT_TRUE(AGame::Service<WindowManager>()->IsWindowOpened(*window));
    Press("Cancel");
    Play().Wait(1);
    EXPECT_FALSE(AGame::Service<WindowManager>()->IsWindowOpened(*window));
    // Opening the window only makes a plan. The balance must still be the exact amount set above,
    // which shows that nothing was taken in advance and paid back short.
    EXPECT_EQ(Balance("Coins"), 100000);
    EXPECT_EQ(Blade().Level(), level);

    // The second opening plans anew after the cancelled one and carries the plan out. The blade
    // may rise by more than one level, so only the direction of the level and of the coins is
    // checked.
    Press("UpgradeAll");
    Play().WaitFor("Upgrade", 5);
    Press("Upgrade");
    Play().Wait(1);
    EXPECT_FALSE(AGame::Service<WindowManager>()->IsWindowOpened(*window));
    EXPECT_LT(Balance("Coins"), 100000);
    EXPECT_GT(Blade().Level(), level);
}

// A set button acts only while it is linked to its view, and takes up its click again when linked anew.
TEST_F(EquipmentWindowsTest, ASetButtonActivatesItsSetOnlyWhileLinked) {
    AddContent("Tests/SetButton", R"(
components: [!Canvas {Mode: Camera}, !ParentViewBehaviour {}]
children:
  - {name: Set, components: [!RectTransform {}, !Graphic {}, !Button {}, !EquipmentSetDisplay {ButtonActivateEquipmentSet: "#"}]})");
    Boot();
    const auto sets = SocketedEquipmentManager::AllEquipmentSetDefinitions();
    // Two sets are needed so that the active one can differ from the button's. The first is made
    // active explicitly, because a click that picks the set already active would show nothing.
    ASSERT_GE(sets.size(), 2u);
    Equipment().SetActiveEquipmentSet(sets[0]);
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Tests/SetButton"));
    EquipmentSetDisplay& display = *view.Child(0).GetComponent<EquipmentSetDisplay>();
    Button& button = *view.Child(0).GetComponent<Button>();
    display.SetEquipmentSet(sets[1]);

    // The button's set is given before the unlinking, so the missing link is the only reason left
    // for the first click to do nothing.
    display.UnlinkFromParentBehaviour();
    button.ClickedSignal.Dispatch();
    EXPECT_EQ(Equipment().ActiveEquipmentSet(), sets[0]) << "an unlinked button is not heard";
    // The display looks for its parent view itself and reports whether it found one. The assertion
    // matters because without a link the second click would fail for the wrong reason.
    ASSERT_TRUE(display.FindAndLinkToParentBehaviour());
    button.ClickedSignal.Dispatch();
    EXPECT_EQ(Equipment().ActiveEquipmentSet(), sets[1]);
}

// A drawn bonus lands with the button's animation, during which the button takes no tap; a draw that the service
// refuses is logged.
TEST_F(EquipmentWindowsTest, TheRerollButtonRestsWhileItsAnimationPlaysAndARefusedDrawIsLogged) {
    AddContent("Equipment/Charm", "!EquipmentItemTypeDefinition {}");
    Boot();
    // Charm is an item type that no bonus supports, so the check at boot logs one error. Taking it
    // here leaves the log empty for the draws below.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No gem bonus supports the item type Charm")));
    ASSERT_TRUE(Claimer().TryClaimSilently(*Money("Coins", 2000)).Success);
    // Opens the window on a given gem by way of its context and waits until Roll is there. It
    // serves three cases: a paid draw, a gem without candidates and a draw without coins.
    const auto reroll = [&](GemInstance& gem) {
        AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Equipment/Windows/Reroll"),
                                                          New<GemBonusRerollWindowContext>(&gem));
        Play().WaitFor("Roll", 5);
    };
    const auto keen = Assets::Load<GemBonusDefinition>("Equipment/Definitions/Keen");
    GemInstance& gem = Own("Equipment/Definitions/Keen");
    reroll(gem);
    Play().Tap("Roll");
    // A random draw can be held to this only as long as the gem's present bonus is not among the
    // candidates. The new bonus is in the gem right after the tap, ahead of the animation.
    EXPECT_NE(gem.BonusDefinition(), keen);
    // Has to be asked before the wait below, which lets the animation end and brings the button
    // back.
    EXPECT_FALSE(Shows("Roll")) << "resting while the new bonus lands";
    Play().Wait(0.5);
    EXPECT_TRUE(Shows("Roll"));
    Press("Close");
    Play().Wait(1);

    // A glowstone of an item type that no bonus fits has no other bonus to take.
    const Ref<GemInstance> stray = New<GemInstance>(keen, Assets::Load<EquipmentItemTypeDefinition>("Equipment/Charm"),
                                                    Assets::Load<RarityDefinition>("Rarities/Common"));
    // This gem was made directly and not claimed, so it is not in the save data; the window works
    // on whatever gem its context names.
    reroll(*stray);
    const int coins = Balance("Coins");
    Play().Tap("Roll");
    // The log gives the cause first and the general failure second, and the order is part of the
    // check.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No possible bonuses"), "Failed to reroll gem bonuses."));
    // A draw without candidates costs nothing, and with no animation to wait for the button is
    // available right away.
    EXPECT_EQ(Balance("Coins"), coins);
    EXPECT_EQ(stray->BonusDefinition(), keen);
    EXPECT_TRUE(Shows("Roll"));
    Press("Close");
    Play().Wait(1);

    // Short of the price, the draw is asked for all the same, refused and logged, and the screen stays as it was.
    const Ref<GemBonusDefinition> drawn = gem.BonusDefinition();
    AGame::Service<ICurrencyManager>()->SetCurrency({Currency("Coins"), 0});
    reroll(gem);
    // Read with the window already open, so that the later comparison is between two moments of
    // the same screen.
    const std::vector<std::string> before = App::GameState::VisibleTexts();
    Play().Tap("Roll");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Not enough currency to reroll gem bonuses.", "Failed to reroll gem bonuses."));
    EXPECT_EQ(gem.BonusDefinition(), drawn);
    // A few frames give a hint or a changed bonus the chance to appear before the texts are
    // compared.
    Play().RunFrames(5);
    EXPECT_EQ(App::GameState::VisibleTexts(), before) << "no hint, and the same gem";
    EXPECT_TRUE(Shows("Roll"));
}

// The merge window's grid shows what its button will merge, the rarest first.
TEST_F(EquipmentWindowsTest, TheMergeWindowsGridShowsWhatItWillMergeRarestFirst) {
    Boot();
    // Two full groups are granted with the common one first. The expected order is the reverse of
    // that, so it cannot come from the order in which the gems were gained.
    for (int gem = 0; gem < 5; ++gem) Own("Equipment/Definitions/Keen");
    for (int gem = 0; gem < 5; ++gem) Own("Equipment/Definitions/Swift", "Rare");
    Play().RunFrames();
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Equipment/Windows/Merge"));
    Play().WaitFor("MergeAll", 5);
    const std::vector<GemMergeScrollerDisplay*> grids = Scene::FindComponents<GemMergeScrollerDisplay>();
    ASSERT_EQ(grids.size(), 1u);
    const std::vector<Ref<GemInstance>> shown = grids[0]->Gems();
    ASSERT_EQ(shown.size(), 10u);
    // Entries 0 to 4 must be the rare gems and 5 to 9 the common ones.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(shown[i]->Rarity()->AssetName(), i < 5 ? "Rare" : "Common") << i;
    }
    // The hint for an empty grid is part of the layout and merely switched off, so it can be found
    // even while it is hidden.
    EXPECT_FALSE(grids[0]->Owner().Find("Empty/Hint")->ActiveSelf());
}

// A bonus for one tower shows that tower, in the bonus totals and beside the chosen gem's bonus; one for every tower
// shows none.
TEST_F(EquipmentWindowsTest, ABonusForOneTowerShowsThatTower) {
    // The constraint ties this damage bonus to a single tower. Swift, socketed next to it below,
    // is the counterpart without a tower.
    AddContent("Equipment/ForLantern", R"(!GemBonusDefinition
SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]
RarityModifierTemplates:
  - !FloatLevelableModifierTemplate
    use: Equipment/Definitions/_Damage
    LevelData: [2]
    Constraint: !RedadDefinitionModifierConstraint {RedadDefinition: Towers/Lantern})");
    Boot();
    GemInstance& lantern = Own("Equipment/ForLantern");
    GemCompatibilityState state;
    ASSERT_TRUE(Blade().TryEquipGem(lantern, Equipment().ActiveEquipmentSet(), state));
    ASSERT_TRUE(Blade().TryEquipGem(Own("Equipment/Definitions/Swift"), Equipment().ActiveEquipmentSet(), state));
    Play().RunFrames();

    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Equipment/Windows/Bonuses"));
    Play().WaitFor("Close", 5);
    const std::vector<GemBonusTotalValueDisplay*> lines = Scene::FindComponents<GemBonusTotalValueDisplay>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->Owner().Find("Tower")->ActiveSelf());
    EXPECT_EQ(lines[0]->Owner().Find("Tower/Name")->GetComponent<Text>()->PlainText(), "Lantern");
    EXPECT_FALSE(lines[1]->Owner().Find("Tower")->ActiveSelf());
    EXPECT_EQ(lines[0]->GemDefinition(), Assets::Load<GemBonusDefinition>("Equipment/ForLantern"));
    EXPECT_EQ(lines[0]->Formatter(), Assets::Load<ABaseNumberFormatterDefinition>("Skills/Parts/Percent"));
    EXPECT_EQ(lines[0]->AttributesManager(), &Equipment());

    // The totals are written again whenever the equipment's modifiers are.
    Text& total = *lines[1]->Owner().GetComponentInChildren<Text>();
    const std::string written = total.GetText();
    // The placeholder can only give way to the old text if the display writes its total again,
    // which shows that it listens to the signal. No modifier has changed, so the text must come
    // out the same.
    total.SetText("?");
    Equipment().ModifiersUpdatedSignal.Dispatch(Equipment());
    EXPECT_EQ(total.GetText(), written);
    Press("Close");
    Play().Wait(1);

    OpenDetails(&lantern);
    // Counts the displays whose Tower object is switched on, each adding 0 or 1. The blade also
    // holds Swift, which must add nothing, so the expected count is one.
    const auto shownFor = [](const std::vector<BonusModifiersDisplay*>& displays) {
        int towers = 0;
        for (const BonusModifiersDisplay* display : displays) towers += display->Owner().Find("Tower")->ActiveSelf();
        return towers;
    };
    EXPECT_EQ(shownFor(Scene::FindComponents<BonusModifiersDisplay>()), 1);
}

// Socketed bonuses of one kind and one constraint add up on one line, the first gem's; another constraint, or another
// tower in it, makes a line of its own, and a bonus worth nothing makes none.
TEST_F(EquipmentWindowsTest, TheBonusTotalsAddUpEachKindAndConstraintOnTheLineOfItsFirstGem) {
    // The entries with a leading underscore are bases that the others take over with "use", and
    // the digit in a name is the damage it adds. Plain3 also carries a reload bonus of 0, which
    // must not get a line.
    AddContent("Equipment/Totals", R"(assets:
  Plain2: {use: Equipment/Totals/_Bonus, RarityModifierTemplates: [!FloatLevelableModifierTemplate {use: Equipment/Definitions/_Damage, LevelData: [2]}]}
  Plain3:
    use: Equipment/Totals/_Bonus
    RarityModifierTemplates:
      - !FloatLevelableModifierTemplate {use: Equipment/Definitions/_Reload, LevelData: [0]}
      - !FloatLevelableModifierTemplate {use: Equipment/Definitions/_Damage, LevelData: [3]}
  Lantern4: {use: Equipment/Totals/_Bonus, RarityModifierTemplates: [!FloatLevelableModifierTemplate {use: Equipment/Totals/_Lantern, LevelData: [4]}]}
  Lantern6: {use: Equipment/Totals/_Bonus, RarityModifierTemplates: [!FloatLevelableModifierTemplate {use: Equipment/Totals/_Lantern, LevelData: [6]}]}
  Bell1: {use: Equipment/Totals/_Bonus, RarityModifierTemplates: [!FloatLevelableModifierTemplate {use: Equipment/Definitions/_Damage, LevelData: [1], Constraint: !RedadDefinitionModifierConstraint {RedadDefinition: Towers/Bell}}]}
  _Bonus: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  _Lantern: !FloatLevelableModifierTemplate {use: Equipment/Definitions/_Damage, Constraint: !RedadDefinitionModifierConstraint {RedadDefinition: Towers/Lantern}}
)");
    Boot();
    GemCompatibilityState state;
    for (const char* bonus : {"Plain2", "Lantern4", "Plain3", "Bell1", "Lantern6"}) {
        ASSERT_TRUE(
            Blade().TryEquipGem(Own(std::string("Equipment/Totals/") + bonus), Equipment().ActiveEquipmentSet(), state))
            << bonus;
    }

    const std::vector<GemBonusEntry> lines = CollectGemBonusTotals(Equipment());
    // The five gems bring six modifiers. Two of them join earlier lines and the reload of 0 is
    // dropped, which leaves three.
    ASSERT_EQ(lines.size(), 3u);
    // Pairs a line's bonus with its sum, so that one comparison shows both whose line it is and
    // what was added to it.
    const auto line = [&](size_t index) {
        return std::tuple(lines[index].GemBonusDefinition.Get(), std::get<float>(lines[index].Value));
    };
    const auto bonus = [](const std::string& name) {
        return Assets::Load<GemBonusDefinition>("Equipment/Totals/" + name).Get();
    };
    EXPECT_EQ(line(0), std::tuple(bonus("Plain2"), 5.0f));
    EXPECT_EQ(line(1), std::tuple(bonus("Lantern4"), 10.0f));
    EXPECT_EQ(line(2), std::tuple(bonus("Bell1"), 1.0f));
    // No constraint at all is a case of its own, and must not be merged with the tower lines of
    // the same modifier type.
    EXPECT_EQ(lines[0].ModifierConstraint, nullptr);
    EXPECT_EQ(lines[0].ModifierType, lines[1].ModifierType) << "one kind, told apart by the constraint";
}

// The forge lists every glowstone, the socketed ones too, and says of the chosen one whether it can join the picks and
// why not; the chance follows the picks, a fuse below certainty asks first, and a filter starts the picks afresh.
TEST_F(EquipmentWindowsTest, TheForgeSaysWhyAGlowstoneCannotJoinThePicksAndAsksBeforeAnUncertainFuse) {
    Boot();
    // One gem for each answer the screen can give: two that match, one that differs in rarity
    // alone, and one that is in use in a socket.
    GemInstance& first = Own("Equipment/Definitions/Keen");
    GemInstance& second = Own("Equipment/Definitions/Keen");
    GemInstance& rare = Own("Equipment/Definitions/Keen", "Rare");
    GemInstance& socketed = Own("Equipment/Definitions/Swift");
    GemCompatibilityState state;
    ASSERT_TRUE(Blade().TryEquipGem(socketed, Equipment().ActiveEquipmentSet(), state));
    const auto forge = Assets::Load<WindowDefinition>("Equipment/Windows/Forge");
    AGame::Service<WindowManager>()->OpenWindowOnRoot(forge);
    Play().Wait(1);
    const std::vector<GemManualMergeDisplayController*> screens =
        Scene::FindComponents<GemManualMergeDisplayController>();
    ASSERT_EQ(screens.size(), 1u);
    GemManualMergeDisplayController& screen = *screens[0];
    EXPECT_EQ(screen.Entries().size(), 4u) << "the socketed glowstone is listed";

    // Chooses a gem by the button of its cell. Returning on the first match ends the search, so
    // the failure is reached only if no cell shows the gem.
    const auto choose = [&](const GemInstance& gem) {
        for (GemManualMergeCellDisplay* cell : Scene::FindComponents<GemManualMergeCellDisplay>()) {
            if (cell->Display().GetGemInstance() == &gem) return cell->Display().GetButton()->ClickedSignal.Dispatch();
        }
        ADD_FAILURE() << "the glowstone has no cell in the forge's grid";
    };
    // The screen's own controls, by the name of their object.
    const auto control = [&]<class T>(std::string_view name, T*) -> T& {
        // Inactive objects are searched too, so a control that is hidden at the moment is still
        // found. The null pointer argument only tells the lambda which component type to look for.
        // A missing name throws, as there is nothing that a reference could refer to.
        for (T* found : screen.Owner().GetComponentsInChildren<T>(Inactive::Include)) {
            if (found->Owner().Name() == name) return *found;
        }
        throw std::runtime_error(fmt::format("the forge has no {}", name));
    };
    const auto shown = [&](std::string_view name) {
        return control(name, static_cast<AMultiStateBehaviour*>(nullptr)).CurrentState();
    };
    const auto chance = [&] { return control("Value", static_cast<Text*>(nullptr)).GetText(); };
    const auto ready = [&] { return control("Ready", static_cast<ToggleState*>(nullptr)).State(); };

    choose(first);
    EXPECT_EQ(shown("State"), "SelectableForMerge");
    // Choosing a gem only shows it; Add makes it a pick, and the state moves from selectable to
    // selected.
    Press("Add");
    EXPECT_EQ(shown("State"), "SelectedForMerge");
    EXPECT_EQ(chance(), "0%");
    EXPECT_FALSE(ready()) << "one glowstone alone cannot be fused";
    // The rare gem has the same bonus and item type as the pick, yet the reason is DifferentType:
    // rarity is part of what makes a kind.
    const std::vector<std::tuple<GemInstance*, std::string, std::string>> refused = {
        {&rare, "CannotBeMerged", "DifferentType"},
        {&socketed, "CannotBeMerged", "Equipped"},
    };
    // The first gem stays picked throughout this loop, and the others are judged against it.
    for (const auto& [gem, selected, reason] : refused) {
        choose(*gem);
        EXPECT_EQ(shown("State"), selected) << gem->Rarity()->AssetName();
        EXPECT_EQ(shown("Reason"), reason) << gem->Rarity()->AssetName();
    }
    choose(second);
    Press("Add");
    EXPECT_EQ(screen.Picked().size(), 2u);
    EXPECT_EQ(chance(), "35%");
    EXPECT_TRUE(ready());

    // A chance of 35% is short of certain, so this press opens a question and fuses nothing yet.
    Press("Fuse");
    Play().WaitFor("No", 5);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains(HasSubstr("Fuse at 35%?")));
    Press("No");
    Play().Wait(1);
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), 4u) << "nothing is spent without a yes";
    // A no also keeps the picks, so the player can go on from where they were.
    EXPECT_EQ(screen.Picked().size(), 2u);

    // The filter hides nothing here, which leaves the emptied picks as the visible sign that it
    // was set.
    screen.SetEquipmentItemTypeFilter(Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"));
    EXPECT_TRUE(screen.Picked().empty()) << "a filter starts the picks afresh";
    EXPECT_EQ(screen.Entries().size(), 4u) << "every glowstone here is the blade's";

    // Noted before the fuse, because the two gems leave the save data with it and are looked up by
    // ID from then on.
    const int spent[] = {first.InstanceID(), second.InstanceID()};
    // The filter emptied the picks, so both gems have to be chosen and added once more.
    for (const GemInstance* gem : {&first, &second}) {
        choose(*gem);
        Press("Add");
    }
    Press("Fuse");
    Press("Yes");
    Play().Wait(1);
    // The fuse may succeed or fail, so only what holds for both outcomes is checked: the two gems
    // are gone and the picks are empty. The number of gems left is not compared, since it depends
    // on the roll.
    for (const int id : spent)
        EXPECT_FALSE(Equipment().TryGetGemInstance(id)) << "a yes spends the picks, whatever the roll";
    EXPECT_TRUE(screen.Picked().empty());
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

// The filter offers every item type after "all"; a choice filters the glowstones' grid, closes the list and marks
// itself, and "all" shows every glowstone again.
TEST_F(EquipmentWindowsTest, TheFilterListsAllAndEachItemTypeAndFiltersTheGridByTheOneChosen) {
    Boot();
    Own("Equipment/Definitions/Keen");
    const auto ring = Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Ring");
    // Own grants blade gems only, so the ring's gem is claimed here directly. With one gem of each
    // type, a working filter takes the grid from two gems to one.
    ASSERT_TRUE(
        Claimer()
            .TryClaimSilently(*New<GemRewardInstance>(Assets::Load<GemBonusDefinition>("Equipment/Definitions/Bright"),
                                                      ring, Assets::Load<RarityDefinition>("Rarities/Common")))
            .Success);
    Press("Equipment");
    Play().Wait(1);
    const std::vector<GemsInventoryScrollerDisplay*> grids = Scene::FindComponents<GemsInventoryScrollerDisplay>();
    ASSERT_EQ(grids.size(), 1u);
    const GemsInventoryScrollerDisplay& grid = *grids[0];
    ASSERT_EQ(grid.Gems().size(), 2u);

    const std::vector<TypeFilterDropdownController*> filters = Scene::FindComponents<TypeFilterDropdownController>();
    ASSERT_EQ(filters.size(), 1u);
    std::vector<TypeFilterDropdownEntry*> entries;
    // The list is still closed, so its entries have to be searched for with inactive objects
    // included. ActiveSelf then drops those that are switched off themselves, whatever their
    // parent's state. The same entries are used for both picks below, so the list must keep its
    // objects between openings.
    for (TypeFilterDropdownEntry* entry :
         filters[0]->Owner().GetComponentsInChildren<TypeFilterDropdownEntry>(Inactive::Include)) {
        if (entry->Owner().ActiveSelf()) entries.push_back(entry);
    }
    // One entry for each item type, and one more for "all".
    ASSERT_EQ(entries.size(), SocketedEquipmentManager::AllEquipmentTypeDefinitions().size() + 1);
    EXPECT_EQ(entries[0]->EquipmentItemType(), nullptr) << "all types come first";
    const auto chosen = [&] {
        std::vector<bool> marks;
        for (TypeFilterDropdownEntry* entry : entries)
            marks.push_back(entry->Owner().Find("Chosen")->GetComponent<ToggleState>()->State());
        return marks;
    };
    // Asks the entries' parent and not an entry, since an entry stays switched on itself while the
    // list around it is closed.
    const auto opened = [&] { return entries[0]->Owner().Parent()->ActiveInHierarchy(); };
    // Opens the list, clicks the entry of the given type and expects the list to close. Null
    // stands for "all", as that entry has no item type and compares equal to it.
    const auto pick = [&](const EquipmentItemTypeDefinition* type) {
        Press("Filter/Toggle");
        EXPECT_TRUE(opened());
        for (TypeFilterDropdownEntry* entry : entries) {
            if (entry->EquipmentItemType().Get() == type)
                entry->Owner().GetComponent<Button>()->ClickedSignal.Dispatch();
        }
        Play().RunFrames(2);
        EXPECT_FALSE(opened()) << "a choice closes the list";
    };

    pick(ring.Get());
    EXPECT_EQ(grid.EquipmentItemTypeFilter(), ring);
    ASSERT_EQ(grid.Gems().size(), 1u);
    EXPECT_EQ(grid.Gems()[0]->ItemType(), ring);
    const std::vector<bool> marks = chosen();
    // Checks every entry, so a mark left behind on "all" or on another type fails as surely as a
    // missing one on the ring.
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(marks[i], entries[i]->EquipmentItemType() == ring) << i;

    pick(nullptr);
    EXPECT_EQ(grid.EquipmentItemTypeFilter(), nullptr);
    EXPECT_EQ(grid.Gems().size(), 2u);
    EXPECT_TRUE(chosen()[0]);
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

}  // namespace
}  // namespace Entities
