#include "App/StandIns/LocalPlatformSignIn.h"
#include "Entities/GameTest.h"
#include "Entities/Online/QuonAuthenticationManager.h"
#include "Korrin/GameServices/AndroidGamesManager.h"

namespace Entities {
namespace {

class AccountLinkPromptTest : public GameTest {
public:
    AccountLinkPromptTest() { App::LocalPlatformSignIn::SetKey("a key for this test"); }
    ~AccountLinkPromptTest() override {
        Quit();
        App::LocalPlatformSignIn::SetKey({});
    }

    QuonAuthenticationManager& Authentication() {
        return *Cast<QuonAuthenticationManager>(Korrin::AGame::Service<Korrin::AuthenticationManager>().Get());
    }
    /// Whether the prompt came; if it did, the player puts it off.
    bool Prompt() {
        int completed = 0;
        if (!Authentication().TryToShowAccountLinkPopup([&] { ++completed; })) return false;
        Play().WaitFor("Later");
        Play().Tap("Later");
        Play().Wait(1);
        EXPECT_EQ(completed, 1);
        return true;
    }
};

// The first prompt comes at once, the next only after the cooldown, and never more than four.
TEST_F(AccountLinkPromptTest, ThePromptComesFourTimesAtMostAndWaitsOutItsCooldownBetween) {
    Boot();
    ASSERT_TRUE(Authentication().HasPlatformAdapter());
    EXPECT_TRUE(Prompt());
    EXPECT_FALSE(Prompt()) << "within the cooldown";
    for (int shown = 2; shown <= 4; ++shown) {
        Play().SkipTime(3 * 86400 + 1);
        Play().Wait(1);
        EXPECT_TRUE(Prompt()) << shown;
    }
    Play().SkipTime(3 * 86400 + 1);
    Play().Wait(1);
    EXPECT_FALSE(Prompt()) << "after the fourth";
}

// The phone's game sign-in service comes up with the game and signs in silently on its first frame; the backend's
// platform adapter asks the phone on its own, beside it.
TEST_F(AccountLinkPromptTest, ThePhonesGameSignInServiceSignsInOnItsFirstFrame) {
    Boot();
    const Weak<Korrin::AndroidGamesManager> games = Korrin::AGame::TryGetService<Korrin::AndroidGamesManager>();
    ASSERT_TRUE(games);
    EXPECT_EQ(games->Status(), Korrin::LoginStatus::LoggedIn);
    EXPECT_FALSE(games->GetUserID().empty());
}

}  // namespace
}  // namespace Entities
