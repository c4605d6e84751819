#include "App/Playtest/GameState.h"
#include "App/StandIns/LocalShareSheet.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Share/ShareGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {
namespace {

using testing::HasSubstr;

class ShareGameTest : public GameTest {
protected:
    static void SheetAnswers(const std::string& outcome) {
        Json answer = Json::MakeObject();
        App::LocalShareSheet::Steer({outcome}, answer);
    }
    void OpenAccountWindow() {
        Play().Tap("Settings");
        Play().WaitFor("Account");
        Play().Tap("Account");
    }
    // Needs the account window to be open already. The wait for Share lets a test call this again
    // after the share window has closed, without going back through Settings, and the final wait
    // means the caller can tap ShareButton at once.
    void OpenShareWindow() {
        Play().WaitFor("Share");
        Play().Tap("Share");
        Play().WaitFor("ShareButton");
    }
};

// The window's opening and every ending of it are reported: closed unshared is Ignored, a share turned down is
// Canceled and keeps the window open.
TEST_F(ShareGameTest, EachOutcomeIsReportedAndOnlyAShareOrAnUnknownOnePays) {
    auto& game = Boot();
    OpenAccountWindow();
    OpenShareWindow();
    EXPECT_EQ(LoggedCount(game, "share_game_shown"), 1);
    game.Tap("Close");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"Ignored")"));

    const Weak<ShareGameManager> manager = AGame::Service<ShareGameManager>();
    // The handle is weak and is dereferenced from here on, so the test stops if the service is
    // absent.
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->IsReadyToShowAfterLevel()) << "the window has been shown";
    EXPECT_TRUE(manager->IsReadyToShowAfterEvolution()) << "while the reward waits";

    OpenShareWindow();
    SheetAnswers("not-shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"Canceled")"));
    EXPECT_TRUE(App::GameState::Shows("ShareButton"));
    // The canceled share left the window open, so the second attempt taps the same button without
    // reopening anything.
    SheetAnswers("shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithReward")"));
    // The three are Ignored, Canceled and SharedWithReward. If closing after a share also counted
    // as ignoring, there would be a fourth.
    EXPECT_EQ(LoggedCount(game, "share_game_result"), 3) << "a window closed by its share is not ignored";
    EXPECT_TRUE(manager->HasReceivedReward());
    EXPECT_FALSE(manager->IsRewardAvailable());
    EXPECT_FALSE(manager->IsReadyToShowAfterEvolution());
}

// A sheet that cannot tell how the share went counts it as shared: the window closes and the reward is paid, once.
TEST_F(ShareGameTest, AShareOfUnknownOutcomeClosesTheWindowAndPays) {
    auto& game = Boot();
    OpenAccountWindow();
    OpenShareWindow();
    SheetAnswers("unknown");
    game.Tap("ShareButton");
    // Gives the window time to go before the screen is checked for its button.
    game.Wait(2);
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"Unknown")"));
    EXPECT_FALSE(App::GameState::Shows("ShareButton"));
    const Weak<ShareGameManager> manager = AGame::Service<ShareGameManager>();
    EXPECT_TRUE(manager->HasReceivedReward());
    EXPECT_EQ(LoggedCount(game, "share_game_result"), 1) << "a window closed by its share is not ignored";

    // The first share has already used up the reward, so a plain successful share now logs
    // SharedWithoutReward.
    OpenShareWindow();
    SheetAnswers("shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithoutReward")"));
}

TEST_F(ShareGameTest, WithoutARewardSharesPayNothing) {
    // This config names no reward, and its two message records differ by platform so that the text
    // sent shows which one was picked.
    AddContent("Share/Share", R"(
assets:
  Config: !ShareGameConfig {ShareMessage: {Records: [{Data: For the web, Platforms: [Web, Linux]}, {Data: Share/Message, Platforms: [Android, Ios]}]}, HasShownPopupVariable: Saves/Share/PopupShown, HasReceivedRewardVariable: Saves/Share/RewardReceived}
  ShareWindow: !WindowDefinition {TemplateReference: Share/ShareWindow})");
    auto& game = Boot();
    OpenAccountWindow();
    OpenShareWindow();
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithoutReward")"));
    // With nothing to pay, a successful share must not mark the reward as received.
    EXPECT_FALSE(AGame::Service<ShareGameManager>()->HasReceivedReward());
    EXPECT_THAT(App::GameState::Field("share")["text"].AsString(), HasSubstr("Hold the wall with me in Lanternkeep"))
        << "the running platform's record, as a term of the strings";
}

// Four entry buttons, one for each pair of switches, follow the window's first opening and the reward's payment: the
// button shows unless it waits for a first opening or for a reward that is gone; the badge shows while the reward
// waits.
TEST_F(ShareGameTest, EntryButtonsFollowTheFirstOpeningAndThePaidReward) {
    // The order of the children matters: the state strings below list Always, AfterOpening,
    // WhilePaying and Both in that order.
    AddContent("Tests/ShareEntries", R"(
assets:
  Entries:
    components: [!ParentViewBehaviour {}]
    children:
      - {name: Always, components: [!ShareGameButtonActivator {ToggleShareGameButtonActive: "#Button", ToggleRewardActive: "#Badge"}], children: [{name: Button, components: [!ToggleActiveObjects {}]}, {name: Badge, components: [!ToggleActiveObjects {}]}]}
      - {name: AfterOpening, components: [!ShareGameButtonActivator {HideUntilPopupShown: true, ToggleShareGameButtonActive: "#Button", ToggleRewardActive: "#Badge"}], children: [{name: Button, components: [!ToggleActiveObjects {}]}, {name: Badge, components: [!ToggleActiveObjects {}]}]}
      - {name: WhilePaying, components: [!ShareGameButtonActivator {HideWhenRewardUnavailable: true, ToggleShareGameButtonActive: "#Button", ToggleRewardActive: "#Badge"}], children: [{name: Button, components: [!ToggleActiveObjects {}]}, {name: Badge, components: [!ToggleActiveObjects {}]}]}
      - {name: Both, components: [!ShareGameButtonActivator {HideUntilPopupShown: true, HideWhenRewardUnavailable: true, ToggleShareGameButtonActive: "#Button", ToggleRewardActive: "#Badge"}], children: [{name: Button, components: [!ToggleActiveObjects {}]}, {name: Badge, components: [!ToggleActiveObjects {}]}]})");
    auto& game = Boot();
    SceneObject& entries = Instantiate(*Assets::Load<SceneObject>("Tests/ShareEntries/Entries"));
    // The entries belong to no window, so the test shows their parent view by hand; the activators
    // refresh and listen only while shown.
    entries.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    // Each entry as "button badge", 1 for on.
    const auto shown = [&] {
        // Each entry adds two digits and a space, so expected strings end with a space.
        std::string states;
        for (const Ref<SceneObject>& entry : entries.Children()) {
            for (const char* toggle : {"Button", "Badge"})
                states += entry->Find(toggle)->GetComponent<AToggleableBehaviour>()->State() ? '1' : '0';
            states += ' ';
        }
        return states;
    };
    // AfterOpening and Both hide their button until the first opening, yet read 01 because the
    // badge follows the reward alone, whatever its button does.
    EXPECT_EQ(shown(), "11 01 11 01 ") << "never opened, the reward waits";

    OpenAccountWindow();
    OpenShareWindow();
    EXPECT_EQ(shown(), "11 11 11 11 ") << "the opening refreshes them";
    SheetAnswers("shared");
    game.Tap("ShareButton");
    game.Wait(2);
    ASSERT_TRUE(AGame::Service<ShareGameManager>()->HasReceivedReward());
    // All badges go off with the reward. The window has been opened, so AfterOpening keeps its
    // button, while WhilePaying and Both lose theirs.
    EXPECT_EQ(shown(), "10 10 00 00 ") << "the claim refreshes them";

    // Hidden, they no longer listen; shown again, they refresh.
    entries.GetComponent<ParentViewBehaviour>()->OnHideView(nullptr);
    // Makes the reward wait again, so a listening entry would turn to 11 on the event. The
    // unchanged string proves that the hidden ones ignored it.
    AGame::Service<ShareGameManager>()->SetHasReceivedReward(false);
    AGame::GlobalEventAggregator().Trigger(EventShareGameRewardClaimed{});
    EXPECT_EQ(shown(), "10 10 00 00 ");
    entries.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    // Opened once and with the reward waiting, every entry meets its conditions, and showing the
    // view is enough to refresh them without another event.
    EXPECT_EQ(shown(), "11 11 11 11 ");
    entries.Destroy();
}

}  // namespace
}  // namespace Entities
