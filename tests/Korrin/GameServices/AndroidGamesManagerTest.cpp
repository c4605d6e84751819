/*
 * Runs the games manager against a scripted platform sign-in and follows its login status frame by
 * frame. The fixture installs the script in a global slot, and each test fills in the answers
 * before it adds the manager. Running frames then lets the pending sign-in finish. Asked records
 * which kind of sign-in was requested, and Heard records the status changes that followed.
 */
#include <gmock/gmock.h>

#include "Engine/Reflection/Enum.h"
#include "Korrin/GameServices/AndroidGamesManager.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Answers each sign-in on a later frame with the next scripted result.
class ScriptedSignIn final : public IPlatformGamesSignIn {
public:
    Task<Status> Authenticate(bool automatic) override {
        // Noted before the wait, so a request shows up in Asked even while its answer is still
        // pending.
        Asked.push_back(automatic ? "silent" : "interactive");
        co_await NextFrame();
        // An exhausted script answers Failed, which a test can rely on by giving no answers at
        // all.
        const Status result = Answers.empty() ? Status::Failed : Answers.front();
        if (!Answers.empty()) Answers.erase(Answers.begin());
        co_return result;
    }
    Task<std::string> RequestServerSideAccess(bool) override { co_return "code-1"; }
    std::string PlayerId() const override { return "g123"; }
    std::string DisplayName() const override { return "Keeper"; }

    std::vector<Status> Answers;
    std::vector<std::string> Asked;
};

class AndroidGamesManagerTest : public KorrinTest {
public:
    // SignIn is already constructed here, because member initializers run before the constructor's
    // body.
    AndroidGamesManagerTest() { IPlatformGamesSignIn::Installed() = SignIn; }
    // The slot outlives the fixture, so it is emptied to keep this script from reaching the next
    // test.
    ~AndroidGamesManagerTest() override { IPlatformGamesSignIn::Installed() = nullptr; }

    AndroidGamesManager& AddManager(const std::string& fields) {
        AndroidGamesManager& manager = AddService<AndroidGamesManager>(fields);
        // The listener is attached once the service has been added, so a status change made during
        // the adding itself is not in Heard.
        manager.OnStatusChange.AddListener(&manager, [this](LoginStatus status) { Heard.push_back(EnumName(status)); });
        return manager;
    }

    Ref<ScriptedSignIn> SignIn = New<ScriptedSignIn>();
    std::vector<std::string> Heard;
};

TEST_F(AndroidGamesManagerTest, SignsInSilentlyOnTheFirstFrameAndHandsOutThePlayer) {
    SignIn->Answers = {IPlatformGamesSignIn::Status::Success};
    AndroidGamesManager& manager = AddManager("{}");
    // Taken before the frames run, while the scripted answer is still to come, so the check below
    // shows that the task finishes along with the sign-in.
    const Task<> login = manager.LoginTask();
    RunFrames(3);
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent"));
    EXPECT_EQ(manager.Status(), LoginStatus::LoggedIn);
    EXPECT_TRUE(login.IsDone());
    EXPECT_EQ(manager.GetUserID(), "g123");
    EXPECT_EQ(manager.GetUserDisplayName(), "Keeper");
    EXPECT_EQ(Await(manager.GetServerSideAccessCode()), "code-1");
}

// A cancelled sign-in is a status and nothing more; the player's retry asks interactively, and a second tap while it
// runs asks nothing.
TEST_F(AndroidGamesManagerTest, ACancelledSignInWaitsForThePlayersRetry) {
    // Used in order: the silent attempt takes Canceled and the player's retry takes Success.
    SignIn->Answers = {IPlatformGamesSignIn::Status::Canceled, IPlatformGamesSignIn::Status::Success};
    AndroidGamesManager& manager = AddManager("{}");
    // More frames than one sign-in needs, so an automatic second attempt would show up in Asked.
    RunFrames(5);
    EXPECT_TRUE(manager.IsLoggedOut());
    EXPECT_EQ(manager.GetUserID(), "");
    EXPECT_THAT([&] { Await(manager.GetServerSideAccessCode()); },
                testing::ThrowsMessage<Exception>(HasSubstr("User is not logged in")));
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent"));

    manager.ManuallyAuthenticate();
    // The first request is still waiting for its next frame here, so this call must not add a
    // second "interactive".
    manager.ManuallyAuthenticate();
    RunFrames(3);
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent", "interactive"));
    EXPECT_THAT(Heard, ElementsAre("Canceled", "LoggingIn", "LoggedIn"));
}

TEST_F(AndroidGamesManagerTest, WithoutTheStartUpSignInTheFirstRetryStartsTheSilentOne) {
    AndroidGamesManager& manager = AddManager("{InitializeOnStart: false}");
    RunFrames(3);
    EXPECT_EQ(manager.Status(), LoginStatus::Undefined);
    EXPECT_TRUE(SignIn->Asked.empty());
    manager.ManuallyAuthenticate();
    EXPECT_THAT(TakeWarnings(), ElementsAre("[AndroidGamesManager].ManuallyAuthenticate() Initialize was newer called, "
                                            "this should not happen!"));
    RunFrames(3);
    // Even though the player asked, the first attempt is the silent one. No answers were scripted,
    // so it gets Failed, which the manager reports as Error.
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent"));
    EXPECT_EQ(manager.Status(), LoginStatus::Error);
}

}  // namespace
}  // namespace Korrin
