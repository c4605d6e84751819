/*
 * Follows a new player through the stages and checks when each place of the navigation bar and
 * each season button becomes available. Progress is driven by the autoplayer until a number of
 * stages is won, and is then read from three sides: the screens' own unlock state, the tutorial
 * flags and the buttons that can be reached. An experienced player's start serves as the contrast,
 * with everything open.
 */
#include "App/Playtest/AutoPlayer.h"
#include "App/Playtest/Reachable.h"
#include "Entities/GameTest.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;

/// The places of the navigation bar and the season's buttons, which a new player meets one at a time.
class PlacesTest : public GameTest {
public:
    static bool IsOpen(const std::string& place) {
        return Assets::Load<NavigationScreenDefinition>("Screens/" + place)->IsUnlocked();
    }
    static bool IsCompleted(const std::string& flag) {
        return AGame::Service<ITutorialsManager>()->IsTutorialFlagCompleted(
            *Assets::Load<TutorialFlag>("Tutorials/Flags/" + flag));
    }
    static bool Reaches(std::string_view button) { return App::FindButton(button).has_value(); }
    static std::vector<std::string> Open() {
        std::vector<std::string> open;
        // The result follows this list, not the order in which the places opened, so expected
        // lists must be written as Shop, Hero, Quests, Base.
        for (const char* place : {"Shop", "Hero", "Quests", "Base"}) {
            if (IsOpen(place)) open.emplace_back(place);
        }
        return open;
    }

    /// Plays on, the tutorials' hands followed, until that many stages have been won.
    void WinStages(int count) {
        // The world service is asked for right below, so the game has to be loaded first.
        Play().RunUntil(&AGame::IsLoaded);
        // The count is a total since the start, not a number of further wins. The index starts at
        // zero: after two wins it is 1, and 1 + 1 < 2 ends the loop. A run that brings no new
        // stage is simply followed by another.
        while (AGame::Service<WorldManager>()->HighestStageIndexCompleted() + 1 < count) {
            App::AutoPlayer::PlayRuns(Play(), 1);
        }
    }
};

TEST_F(PlacesTest, EachPlaceOpensAtItsMomentAndALockedOneSaysWhen) {
    Launch({.NewPlayer = true});
    WinStages(2);
    EXPECT_THAT(Open(), testing::ElementsAre("Hero", "Quests")) << "a glowstone from the first chest, and a victory";
    EXPECT_FALSE(Reaches("Pass")) << "the season waits";
    EXPECT_FALSE(Reaches("LuckyDraw/Draw"));
    EXPECT_FALSE(Reaches("FrostTower"));

    // A tap on a locked place brings up its words and leaves the player on the main menu.
    Play().Tap("Base");
    Play().WaitForText("opens after stage 3");
    EXPECT_TRUE(Shows("MainMenu"));
    // A second locked place waits for the first one's words to go, rather than stack below them.
    Play().Tap("Shop");
    // Short enough that the first words are still up, so the second ones must not be there yet.
    Play().Wait(0.5);
    EXPECT_THAT(App::GameState::VisibleTexts(),
                testing::Not(testing::Contains(testing::HasSubstr("when you need gems"))));
    Play().WaitForText("when you need gems", 10);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Not(testing::Contains(testing::HasSubstr("after stage 3"))));

    WinStages(3);
    EXPECT_THAT(Open(), testing::ElementsAre("Hero", "Quests", "Base"));
    EXPECT_TRUE(IsCompleted("BasePlace"));
    // Checked here so that the season is known to open between the third and the fifth win.
    EXPECT_FALSE(IsCompleted("Season"));

    WinStages(5);
    EXPECT_TRUE(IsCompleted("Season"));
    EXPECT_TRUE(Reaches("Pass"));
    EXPECT_TRUE(Reaches("LuckyDraw/Draw"));
    EXPECT_TRUE(Reaches("FrostTower"));
    EXPECT_FALSE(IsOpen("Shop")) << "nothing has cost more gems than the player had";

    WinStages(8);
    EXPECT_TRUE(IsCompleted("ShopPlace")) << "a player who never runs short still finds the daily deals";
    EXPECT_TRUE(IsOpen("Shop"));
}

// A player who has claimed every reward in the place that the win opened is not sent there to claim them.
TEST_F(PlacesTest, TheQuestsLessonWaitsForARewardToClaim) {
    Launch({.NewPlayer = true}).RunUntil(&AGame::IsLoaded);
    const Weak<QuestManager> quests = AGame::Service<QuestManager>();
    // As soon as a reward waits, in the frame in which it came. A claim may replace the quest in its list, and tells of
    // itself at once.
    bool claiming = false;
    // Connected before the first run, so that no reward can come unnoticed.
    quests->StateUpdatedSignal.AddListener(&*quests, [&] {
        // A claim raises this same signal while the handler is still at work. The nested call
        // finds the flag already true and returns, and the outer call clears it at the end.
        if (std::exchange(claiming, true)) return;
        std::vector<Ref<AQuestInstance<>>> waiting;
        for (const Ref<AQuestCategoryDefinition>& category : quests->QuestCategories()) {
            for (const auto& quest : category->GetCurrentQuests()) {
                if (quest && quest->IsClaimable()) waiting.push_back(quest);
            }
        }
        // Claims are made after the search, on references of their own, because a claim that
        // replaces a quest would change the list being walked.
        for (const Ref<AQuestInstance<>>& quest : waiting) {
            // A quest without this interface gives null and is passed over.
            if (auto* claimed = dynamic_cast<IBaseQuestInstance*>(quest.Get())) claimed->ClaimQuestRewards(nullptr);
        }
        claiming = false;
    });
    WinStages(2);
    // The premise of the test: with a reward still waiting, the lesson would rightly come.
    ASSERT_FALSE(quests->HasAnyClaimableRewards());
    EXPECT_TRUE(IsOpen("Quests"));
    EXPECT_FALSE(IsCompleted("QuestsPlace")) << "FirstStartTest follows it where a reward waits";
}

TEST_F(PlacesTest, TheHandOnAPlaceLeadsThere) {
    Launch({.NewPlayer = true}).RunUntil(&AGame::IsLoaded);
    std::vector<std::string> shown;
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    // Records each screen as it is shown, since the autoplayer has moved on by the time the list
    // is checked.
    screens->OnNewScreenShownSignal.AddListener(&*screens,
                                                [&](IScreenDetail&) { shown.push_back(screens->CurrentScreenID()); });
    App::AutoPlayer::PlayRuns(Play(), 2);
    // Other screens may be shown as well, so only the presence of these two is required, in any
    // order.
    EXPECT_THAT(shown, testing::IsSupersetOf({"Hero", "Quests"})) << "the autoplayer taps only where the hand points";
}

TEST_F(PlacesTest, TheFirstShortageOfGemsOpensTheShopAtOnceAndItsTabAfter) {
    Launch({.NewPlayer = true});
    WinStages(1);
    Play().WaitFor("Battle");
    // The shop must still be closed here, or the shortage below would prove nothing.
    ASSERT_FALSE(IsOpen("Shop"));
    ASSERT_FALSE(AGame::Service<ViewExtensions>()->TryOpenShopWindowForCurrency(
        Assets::Load<ABaseCurrencyDefinition>("Currencies/Energy")))
        << "energy alone does not open it";

    EXPECT_TRUE(AGame::Service<ViewExtensions>()->TryOpenHardCurrencyShop());
    // The shop comes up directly, before the player has been shown its tab.
    ASSERT_TRUE(Play().RunUntil([] { return Shows("Shop"); }));
    EXPECT_TRUE(IsOpen("Shop"));
    Play().WaitFor("Close");
    Play().Tap("Close");
    Play().WaitForText("Short of gems?");
    Play().Tap("Shop");
    // The screen's name tells the shop's own tab from the window that was closed above.
    EXPECT_TRUE(Play().RunUntil([] { return App::GameState::Field("screen").AsString() == "Shop"; }));
    EXPECT_TRUE(IsCompleted("ShopPlace"));

    Play().Restart();
    Play().WaitFor("Battle");
    // The opening must outlast the session in which the shortage came.
    EXPECT_TRUE(IsOpen("Shop"));
}

TEST_F(PlacesTest, AnExperiencedPlayerHasEveryPlace) {
    // A plain boot, unlike a launch with NewPlayer set, starts with the tutorials' places already
    // open.
    Boot();
    EXPECT_THAT(Open(), testing::ElementsAre("Shop", "Hero", "Quests", "Base"));
    EXPECT_TRUE(Reaches("Pass"));
    EXPECT_TRUE(Reaches("LuckyDraw/Draw"));
    EXPECT_TRUE(Reaches("FrostTower"));
}

}  // namespace
}  // namespace Entities
