#include "App/Playtest/GameState.h"
#include "App/StandIns/LocalShareSheet.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Share/ShareGame.h"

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
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->IsReadyToShowAfterLevel()) << "the window has been shown";
    EXPECT_TRUE(manager->IsReadyToShowAfterEvolution()) << "while the reward waits";

    OpenShareWindow();
    SheetAnswers("not-shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"Canceled")"));
    EXPECT_TRUE(App::GameState::Shows("ShareButton"));
    SheetAnswers("shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithReward")"));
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
    game.Wait(2);
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"Unknown")"));
    EXPECT_FALSE(App::GameState::Shows("ShareButton"));
    const Weak<ShareGameManager> manager = AGame::Service<ShareGameManager>();
    EXPECT_TRUE(manager->HasReceivedReward());
    EXPECT_EQ(LoggedCount(game, "share_game_result"), 1) << "a window closed by its share is not ignored";

    OpenShareWindow();
    SheetAnswers("shared");
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithoutReward")"));
}

TEST_F(ShareGameTest, WithoutARewardSharesPayNothing) {
    AddContent("Share/Share", R"(
assets:
  Config: !ShareGameConfig {ShareMessage: {Records: [{Data: For the web, Platforms: [Web, Linux]}, {Data: Share/Message, Platforms: [Android, Ios]}]}, HasShownPopupVariable: Saves/Share/PopupShown, HasReceivedRewardVariable: Saves/Share/RewardReceived}
  ShareWindow: !WindowDefinition {TemplateReference: Share/ShareWindow})");
    auto& game = Boot();
    OpenAccountWindow();
    OpenShareWindow();
    game.Tap("ShareButton");
    EXPECT_THAT(LoggedEvent(game, "share_game_result"), HasSubstr(R"("share_result":"SharedWithoutReward")"));
    EXPECT_FALSE(AGame::Service<ShareGameManager>()->HasReceivedReward());
    EXPECT_THAT(App::GameState::Field("share")["text"].AsString(), HasSubstr("Hold the wall with me in Lanternkeep"))
        << "the running platform's record, as a term of the strings";
}

}  // namespace
}  // namespace Entities
