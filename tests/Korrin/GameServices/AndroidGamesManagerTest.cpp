#include <gmock/gmock.h>

#include "Engine/Reflection/Enum.h"
#include "Korrin/GameServices/AndroidGamesManager.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Answers each sign-in on a later frame with the next scripted result.
class ScriptedSignIn final : public IPlatformGamesSignIn {
public:
    Task<Status> Authenticate(bool automatic) override {
        Asked.push_back(automatic ? "silent" : "interactive");
        co_await NextFrame();
        const Status result = Answers.empty() ? Status::Failed : Answers.front();
        if (!Answers.empty()) Answers.erase(Answers.begin());
        co_return result;
    }
    Task<std::string> RequestServerSideAccess(bool) override {
        Asked.push_back("code");
        co_return "code-" + std::to_string(std::ranges::count(Asked, "code"));
    }
    std::string PlayerId() const override { return "g123"; }
    std::string DisplayName() const override { return "Keeper"; }

    std::vector<Status> Answers;
    std::vector<std::string> Asked;
};

class AndroidGamesManagerTest : public KorrinTest {
public:
    AndroidGamesManagerTest() { IPlatformGamesSignIn::Installed() = SignIn; }
    ~AndroidGamesManagerTest() override { IPlatformGamesSignIn::Installed() = nullptr; }

    AndroidGamesManager& AddManager(const std::string& fields) {
        AndroidGamesManager& manager = AddService<AndroidGamesManager>(fields);
        manager.OnStatusChange.AddListener(&manager, [this](LoginStatus status) { Heard.push_back(EnumName(status)); });
        return manager;
    }

    Ref<ScriptedSignIn> SignIn = New<ScriptedSignIn>();
    std::vector<std::string> Heard;
};

TEST_F(AndroidGamesManagerTest, SignsInSilentlyOnTheFirstFrameAndHandsOutThePlayer) {
    SignIn->Answers = {IPlatformGamesSignIn::Status::Success};
    AndroidGamesManager& manager = AddManager("{}");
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
    SignIn->Answers = {IPlatformGamesSignIn::Status::Canceled, IPlatformGamesSignIn::Status::Success};
    AndroidGamesManager& manager = AddManager("{}");
    RunFrames(5);
    EXPECT_TRUE(manager.IsLoggedOut());
    EXPECT_EQ(manager.GetUserID(), "");
    EXPECT_THROW(Await(manager.GetServerSideAccessCode()), Exception);
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent"));

    manager.ManuallyAuthenticate();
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
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Initialize was newer called")));
    RunFrames(3);
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent"));
    EXPECT_EQ(manager.Status(), LoginStatus::Error);
}

// The backend's platform adapter signs in through the service, so that the service's status tells of its attempts too.
TEST_F(AndroidGamesManagerTest, ThePlatformAdapterSignsInThroughTheService) {
    SignIn->Answers = {IPlatformGamesSignIn::Status::Success, IPlatformGamesSignIn::Status::Success};
    AndroidGamesManager& manager = AddManager("{}");
    RunFrames(1);
    const auto adapter = New<AndroidGamesAuthAdapter>();
    // Asked while the start-up's silent sign-in runs: the adapter's own sign-in, with its prompt, waits for it.
    const Task<Ref<AAuthData>> first = adapter->Authenticate(false);
    const Task<Ref<AAuthData>> meanwhile = adapter->Authenticate(false);
    EXPECT_TRUE(meanwhile.IsDone() && !meanwhile.Result()->Authenticated) << "a second one while the first runs";
    RunFrames(5);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(Cast<AndroidGamesAuthData>(first.Result().Get())->ServerAuthCode, "code-1");
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent", "interactive", "code"));
    EXPECT_THAT(Heard, ElementsAre("LoggedIn", "LoggingIn", "LoggedIn"));

    // Once signed in, only a fresh code is asked for.
    const Task<Ref<AAuthData>> again = adapter->Authenticate(false);
    RunFrames(3);
    EXPECT_EQ(Cast<AndroidGamesAuthData>(again.Result().Get())->ServerAuthCode, "code-2");
    EXPECT_THAT(SignIn->Asked, ElementsAre("silent", "interactive", "code", "code"));
    EXPECT_EQ(manager.GetUserID(), "g123");
}

TEST_F(AndroidGamesManagerTest, AFailedPlatformSignInNeverReachesTheBackend) {
    SignIn->Answers = {IPlatformGamesSignIn::Status::Success, IPlatformGamesSignIn::Status::Canceled};
    AndroidGamesManager& manager = AddManager("{}");
    RunFrames(3);
    const auto adapter = New<AndroidGamesAuthAdapter>();
    const Task<GameServicesResponse> response = adapter->SignIn({});
    RunFrames(3);
    ASSERT_TRUE(response.IsDone());
    EXPECT_FALSE(response.Result().Sucessfull);
    EXPECT_EQ(response.Result().FailureReason, "Player Auth Failed") << "not the missing backend's";
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Login result was not successful")));
    EXPECT_EQ(manager.Status(), LoginStatus::Canceled);
}

}  // namespace
}  // namespace Korrin
