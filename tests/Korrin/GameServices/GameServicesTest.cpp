#include <gmock/gmock.h>

#include "Engine/Device/Device.h"
#include "Engine/Device/Http.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/AuthenticationViews.h"
#include "Korrin/GameServices/GameServicesHttp.h"
#include "Korrin/GameServices/GameServicesManager.h"
#include "Korrin/GameServices/HttpGameServices.h"
#include "Korrin/GameServices/LeaderboardsManager.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Answers every request from a table of URLs to statuses, and keeps what it was asked. Windows open once it starts
/// a window manager.
class GameServicesTest : public WindowTest {
public:
    GameServicesTest() {
        Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Http::AddStandIn([this](const HttpRequest& request) -> std::optional<HttpResponse> {
            Requests.push_back(request);
            const auto answer = Answers.find(request.Url);
            if (answer == Answers.end()) return HttpResponse{.Result = HttpResult::ConnectionError, .Error = "refused"};
            return HttpResponse::FromStatus(answer->second.first, answer->second.second);
        });
    }

    std::map<std::string, std::pair<int, std::string>> Answers;
    std::vector<HttpRequest> Requests;
};

/// A signed-in player, and nothing that reaches a server.
class SignedInBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    bool IsSignedIn() const override { return !Id.empty(); }
    std::string PlayerId() const override { return Id; }
    std::string AccessToken() const override { return "token"; }

    std::string Id = "abcdefgh";
};

TEST_F(GameServicesTest, AConnectivityCheckStopsAtTheFirstAddressThatAnswers) {
    Answers = {{"https://first/", {500, ""}}, {"https://second/", {200, ""}}, {"https://www.google.com/", {200, ""}}};
    struct Case {
        std::string Fields;
        std::string FirstUrl;
        size_t Probes;
        size_t Errors;
    };
    // Unauthored, the list is the search engine, the backend's console and our own site, in that order.
    for (const Case& test :
         {Case{"UrlsToCheckConnectionTo: [https://second/, https://first/]", "https://second/", 1, 0},
          Case{"UrlsToCheckConnectionTo: [https://first/, https://second/]", "https://first/", 2, 1},
          Case{"", "https://www.google.com/", 1, 0}}) {
        Requests.clear();
        auto& connectivity = AddService<NetworkConnectivityManager>("{" + test.Fields + "}");
        EXPECT_TRUE(connectivity.IsConnected()) << test.Fields;
        EXPECT_EQ(Requests.size(), test.Probes) << test.Fields;
        EXPECT_EQ(Requests[0].Method, "HEAD");
        EXPECT_EQ(Requests[0].Url, test.FirstUrl);
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors.size(), test.Errors) << test.Fields << ": " << testing::PrintToString(errors);
        if (test.Errors > 0) {
            EXPECT_EQ(errors[0],
                      "[NetworkConnectivityManager] Connection error occurred (ProtocolError). HTTP status 500");
        }
        connectivity.Owner().Destroy();
        RunFrames();
    }

    // A probe that throws is logged and counts as one that could not connect, not as an answer.
    Http::AddStandIn([](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Url == "https://throws/") throw std::runtime_error("no route");
        return std::nullopt;
    });
    Device::SimulateReachability(NetworkReachability::NotReachable);
    auto& connectivity = AddService<NetworkConnectivityManager>("{RequireConnection: false}");
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Await(connectivity.SendCheckConnectionRequest("https://throws/")));
    EXPECT_FALSE(connectivity.IsConnected());
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("no route")));
    EXPECT_THAT(errors, testing::Contains(
                            "[NetworkConnectivityManager] Connection error occurred (ConnectionError). no route"));
}

// Going to the background asks nothing. Coming back, or a problem that a caller reports, asks again only in a game
// that needs a connection, even after a check that succeeded; without that need a device with no network loads all
// the same, not connected.
TEST_F(GameServicesTest, OnlyAGameThatNeedsAConnectionAsksAgainWhenItComesBack) {
    const std::string urls = "UrlsToCheckConnectionTo: [https://second/]";
    Answers = {{"https://second/", {200, ""}}};
    Device::SimulateReachability(NetworkReachability::NotReachable);
    auto& offline = AddService<NetworkConnectivityManager>("{RequireConnection: false, " + urls + "}");
    EXPECT_FALSE(offline.IsConnected());
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    offline.OnAppPause(false);
    offline.ReportConnectionProblem();
    RunSeconds(1);
    EXPECT_TRUE(Requests.empty());
    EXPECT_FALSE(offline.IsConnected());
    offline.Owner().Destroy();
    RunFrames();

    auto& online = AddService<NetworkConnectivityManager>("{" + urls + "}");
    EXPECT_TRUE(online.IsConnected());
    EXPECT_EQ(Requests.size(), 1u);
    online.OnAppPause(true);
    RunSeconds(1);
    EXPECT_EQ(Requests.size(), 1u) << "going to the background";
    online.OnAppPause(false);
    RunSeconds(1);
    EXPECT_EQ(Requests.size(), 2u) << "coming back";
    online.ReportConnectionProblem();
    RunSeconds(1);
    EXPECT_EQ(Requests.size(), 3u) << "a reported problem";
    EXPECT_TRUE(online.IsConnected());
}

// Without a window nobody can ask to try again: the check comes back every 3 s, logged once, and never within a
// frame.
TEST_F(GameServicesTest, RequiringAConnectionWithoutAnErrorWindowChecksAgainAfterAPause) {
    Device::SimulateReachability(NetworkReachability::NotReachable);
    const auto& connectivity =
        Spawn("components: [!NetworkConnectivityManager {UrlsToCheckConnectionTo: [https://second/]}]")
            .GetComponent<NetworkConnectivityManager>();
    const Task<> loaded = connectivity->Load({});
    RunSeconds(3 * NetworkConnectivityManager::PASS_PAUSE_SECONDS + 0.1);
    EXPECT_FALSE(loaded.IsDone());
    EXPECT_TRUE(Requests.empty()) << "no request goes out while the device reaches no network";
    RunSeconds(10);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("no error window")));
    Answers = {{"https://second/", {200, ""}}};
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(RunUntil([&] { return loaded.IsDone(); }, 10));
    EXPECT_TRUE(connectivity->IsConnected());
}

// Behind the error window the check waits for the player, even once the network is back; closing it checks again.
TEST_F(GameServicesTest, RequiringAConnectionWaitsBehindTheErrorWindowUntilThePlayerClosesIt) {
    Define("NoConnection", "!BaseErrorWindowController {}");
    Start();
    Device::SimulateReachability(NetworkReachability::NotReachable);
    const auto& connectivity = Spawn(
                                   "components: [!NetworkConnectivityManager {UrlsToCheckConnectionTo: "
                                   "[https://second/], ErrorWindowDefinition: NoConnection}]")
                                   .GetComponent<NetworkConnectivityManager>();
    const Task<> loaded = connectivity->Load({});
    RunSeconds(3 * NetworkConnectivityManager::PASS_PAUSE_SECONDS + 1);
    WindowDetail* const window = Windows().GetOpenedWindow(*Definition("NoConnection"));
    ASSERT_NE(window, nullptr);

    Answers = {{"https://second/", {200, ""}}};
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    RunSeconds(10);
    EXPECT_FALSE(loaded.IsDone()) << "nothing checks while the window is up";
    EXPECT_TRUE(Requests.empty());

    window->GetWindowController()->CloseWindow();
    EXPECT_TRUE(RunUntil([&] { return loaded.IsDone(); }, 10));
    EXPECT_TRUE(connectivity->IsConnected());
    EXPECT_EQ(Requests.size(), 1u);
}

TEST_F(GameServicesTest, TheBackendWaitsForAReachableDeviceAskingEveryThreeSeconds) {
    IGameServicesSdk::Installed() = New<SignedInBackend>();
    Device::SimulateReachability(NetworkReachability::NotReachable);
    const auto& manager = Spawn("components: [!GameServicesManager {}]").GetComponent<GameServicesManager>();
    const Task<> loaded = manager->Load({});
    RunSeconds(7);
    EXPECT_FALSE(loaded.IsDone());
    // One message a pause, not one a frame.
    EXPECT_EQ(TakeErrors().size(), 3u);
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(RunUntil([&] { return loaded.IsDone(); }, 5));
    EXPECT_EQ(manager->InitializeState(), GameServicesManager::State::Initialized);
    EXPECT_EQ(manager->InitializeResultPromise()->State(), PromiseState::Fulfilled);
}

TEST_F(GameServicesTest, AFailedStartStillLoadsAndAnswersTheFailure) {
    IGameServicesSdk::Installed() = nullptr;
    auto& manager = AddService<GameServicesManager>();
    EXPECT_EQ(manager.InitializeState(), GameServicesManager::State::FailedToInitialize);
    // The line, then the exception itself, then the error that the player is shown.
    EXPECT_THAT(TakeErrors(), ElementsAre("[GameServicesManager] failed. Read exception below.",
                                          HasSubstr("no game services are installed"),
                                          "[GameServices] GameServices error: no game services are installed"));
}

/// Refuses its first start with a backend code, then starts.
class FailsOnceBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override {
        if (Attempts++ == 0) throw GameServicesRequestFailed(5, "x");
        co_return;
    }
    bool IsInitialized() const override { return Attempts > 1; }

    int Attempts = 0;
};

// Told to go on only once started, the load waits five seconds between attempts; who asks meanwhile hears the failure.
TEST_F(GameServicesTest, AStartThatMustSucceedTriesAgainEveryFiveSecondsAndTellsTheCodeOfItsFailure) {
    const auto backend = New<FailsOnceBackend>();
    IGameServicesSdk::Installed() = backend;
    const auto& manager = Spawn("components: [!GameServicesManager {DoNotContinueUntilInitialized: true}]")
                              .GetComponent<GameServicesManager>();
    const Task<> loaded = manager->Load({});
    RunSeconds(1);
    EXPECT_FALSE(loaded.IsDone());
    EXPECT_EQ(manager->InitializeState(), GameServicesManager::State::FailedToInitialize);
    std::vector<GameServicesManager::State> heard;
    const Ref<Promise<GameServicesManager::State>> promise = manager->InitializeResultPromise();
    promise->Then(Self(), [&](GameServicesManager::State state) { heard.push_back(state); });
    EXPECT_THAT(heard, ElementsAre(GameServicesManager::State::FailedToInitialize));
    EXPECT_THAT(TakeErrors(), testing::Contains("[GameServices] GameServices error: (5) x"));

    RunSeconds(3);
    EXPECT_EQ(backend->Attempts, 1);
    EXPECT_TRUE(RunUntil([&] { return loaded.IsDone(); }, 3));
    EXPECT_EQ(backend->Attempts, 2);
    EXPECT_EQ(manager->InitializeState(), GameServicesManager::State::Initialized);
    EXPECT_THAT(heard, ElementsAre(GameServicesManager::State::FailedToInitialize)) << "a promise resolves once";
    TakeErrors();
}

TEST_F(GameServicesTest, AnApiCallEncodesItsQueryInOrderAndSignsIn) {
    LoadGlobalData();
    IGameServicesSdk::Installed() = New<SignedInBackend>();
    Answers = {{"https://api/v?b=%26%3D&a=x%20y", {200, "[1,2]"}}, {"https://api/v", {200, "not json"}}};
    const auto list = Await(GameServicesHttp::MakeApiCall<std::vector<int>>(
        "https://api/v", GameServicesHttp::Method::Get, {{"b", "&="}, {"a", "x y"}}));
    EXPECT_TRUE(list.Sucessfull) << list.FailureReason;
    EXPECT_THAT(list.Value, ElementsAre(1, 2));
    EXPECT_THAT(Requests.back().Headers,
                ElementsAre(std::pair<std::string, std::string>("Authorization", "Bearer token")));

    const auto text = Await(GameServicesHttp::MakeApiCall<std::string>(
        "https://api/v", GameServicesHttp::Method::Post, {}, false, GameServicesHttp::AuthType::Bearer, {{"X", "1"}}));
    EXPECT_EQ(text.Value, "not json");
    EXPECT_EQ(Requests.back().Method, "POST");
    EXPECT_EQ(Requests.back().Url, "https://api/v") << "an empty query leaves the address alone";
    EXPECT_THAT(Requests.back().Headers, ElementsAre(std::pair<std::string, std::string>("X", "1")));

    const auto unreadable =
        Await(GameServicesHttp::MakeApiCall<std::vector<int>>("https://api/v", GameServicesHttp::Method::Get));
    EXPECT_EQ(unreadable.FailureReason, "Couldn't deserialize response body");
    EXPECT_EQ(GameServicesHttp::AuthorizationHeader(GameServicesHttp::AuthType::Basic, "t"), "Basic OnQ=");
}

TEST_F(GameServicesTest, AnApiCallFailsWithoutThrowing) {
    IGameServicesSdk::Installed() = nullptr;
    const auto notUp =
        Await(GameServicesHttp::MakeApiCall<std::string>("https://api/v", GameServicesHttp::Method::Get));
    EXPECT_EQ(notUp.FailureReason, "GameServices not initialized");
    const auto signedOut = New<SignedInBackend>();
    signedOut->Id.clear();
    IGameServicesSdk::Installed() = signedOut;
    const auto noPlayer =
        Await(GameServicesHttp::MakeApiCall<std::string>("https://api/v", GameServicesHttp::Method::Get));
    EXPECT_EQ(noPlayer.FailureReason, "User not authorized");
    const auto refused =
        Await(GameServicesHttp::MakeApiCall<std::string>("https://down/", GameServicesHttp::Method::Get, {}, false));
    EXPECT_FALSE(refused.Sucessfull);
    EXPECT_EQ(refused.FailureReason, "refused");
    EXPECT_THAT(TakeErrors(), ElementsAre("refused"));
    EXPECT_TRUE(Requests.size() == 1) << "the unauthorised calls send nothing";
}

TEST_F(GameServicesTest, AResponseTakesTheBackendCodeOfItsFailure) {
    const GameServicesResponse<> none = GameServicesResponse<>::GetInvalidResponse(std::exception_ptr());
    EXPECT_EQ(none.FailureReason, "");
    EXPECT_EQ(none.ErrorCode, 0);
    const auto failed =
        GameServicesResponse<int>::GetInvalidResponse(std::make_exception_ptr(GameServicesRequestFailed(5, "x")));
    EXPECT_FALSE(failed.Sucessfull);
    EXPECT_EQ(failed.FailureReason, "x");
    EXPECT_EQ(failed.ErrorCode, 5);
}

TEST_F(GameServicesTest, ANameSplitsAtItsLastHashAndFallsBackOnTheId) {
    using Split = std::pair<std::string, std::string>;
    EXPECT_EQ(AuthenticationManager::SplitNameAndSuffix("A#b#1234"), Split("A#b", "#1234"));
    EXPECT_EQ(AuthenticationManager::SplitNameAndSuffix("Plain"), Split("Plain", ""));
    EXPECT_EQ(AuthenticationManager::SplitNameAndSuffix(""), Split("", ""));

    const auto backend = New<SignedInBackend>();
    IGameServicesSdk::Installed() = backend;
    const auto& authentication = AddService<AuthenticationManager>();
    EXPECT_EQ(authentication.FallBackUserName(), "Player_abcdef");
    EXPECT_EQ(authentication.PlayerName(), "Player_abcdef");
    backend->Id.clear();
    EXPECT_EQ(authentication.FallBackUserName(), "Player_Undefined");
}

/// A backend with one notification waiting.
class NotifyingBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    bool IsSignedIn() const override { return _signedIn; }
    Task<> SignInAnonymously(bool) override {
        _signedIn = true;
        ++SignIns;
        co_return;
    }
    void SignOut(bool) override { _signedIn = false; }
    std::optional<std::string> LastNotificationDate() const override { return "200"; }
    Task<std::vector<GameServicesNotification>> GetNotifications() override {
        ++Fetches;
        co_return std::vector<GameServicesNotification>{{.Message = "hello", .CreatedAt = "200"}};
    }
    int Fetches = 0;
    int SignIns = 0;

private:
    bool _signedIn = false;
};

/// Shows what a subclass would.
class NotificationsProbe final : public AuthenticationManager {
    REFLECTED(NotificationsProbe);

public:
    Task<> Show() { return ShowNotifications(); }
    int64_t LastRead() const { return LastReadNotificationDate(); }
    size_t Queued() const { return QueuedNotifications(); }
};
REFLECT(NotificationsProbe, AuthenticationManager) {}

// A notification that nobody can see stays unread, and the sign-in that fetched it does not wait for it.
TEST_F(GameServicesTest, ANotificationWithoutAWindowIsSkippedAndStaysUnread) {
    const auto backend = New<NotifyingBackend>();
    IGameServicesSdk::Installed() = backend;
    auto& authentication = AddService<NotificationsProbe>();
    EXPECT_TRUE(Await(authentication.AnonymousSignIn({})).Sucessfull);
    EXPECT_EQ(backend->Fetches, 1);
    Await(authentication.Show());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("cannot be shown")));
    EXPECT_EQ(authentication.LastRead(), 0);

    // A player signed in already is not signed in again, but still hears what is unread.
    EXPECT_TRUE(Await(authentication.AnonymousSignIn({})).Sucessfull);
    EXPECT_EQ(backend->SignIns, 1);
    EXPECT_EQ(backend->Fetches, 2);
    EXPECT_EQ(authentication.Queued(), 1u);
    Await(authentication.Show());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("cannot be shown")));

    // Read up to its date, it is not fetched again.
    Preferences::SetString(AuthenticationManager::LAST_READ_NOTIFICATION_DATE_KEY, "200");
    backend->SignOut(false);
    Await(authentication.AnonymousSignIn({}));
    EXPECT_EQ(backend->Fetches, 2);
}

/// Refuses every sign-in with the code it is given, and a notification of the live team's in the refusal.
class RefusingSignIn final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<> SignInAnonymously(bool) override {
        const GameServicesRequestFailed failure(
            Code, "Forbidden: the account is held",
            Json::Parse(R"({"notifications": [{"message": "held for review", "createdAt": "300"}]})"));
        SignInFailed.Dispatch(failure);
        throw failure;
        co_return;
    }
    int Code = BackendErrors::FORBIDDEN.Code;
};

// A refused sign-in queues the notifications that its refusal carries, and is an error with its code and its kind, a
// backend out of reach too.
TEST_F(GameServicesTest, ARefusedSignInQueuesItsNotificationsAndIsLoggedByItsKind) {
    const auto backend = New<RefusingSignIn>();
    IGameServicesSdk::Installed() = backend;
    auto& authentication = AddService<NotificationsProbe>(
        "{AppleGameCenterAdapter: !AppleGameCenterAuthAdapter {}, CrazyGamesAdapter: !CrazyGamesAuthAdapter {}}");
    const GameServicesResponse<> refused = Await(authentication.AnonymousSignIn({}));
    EXPECT_FALSE(refused.Sucessfull);
    EXPECT_EQ(refused.ErrorCode, BackendErrors::FORBIDDEN.Code);
    EXPECT_EQ(authentication.Queued(), 1u);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(
            "[Korrin::(anonymous namespace)::NotificationsProbe] Sign in failed with error code: 52",
            "[Korrin::(anonymous namespace)::NotificationsProbe] Player is not authorized to perform this operation."));

    backend->Code = GameServicesRequestFailed::NETWORK_ERROR;
    Await(authentication.AnonymousSignIn({}));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("[Korrin::(anonymous namespace)::NotificationsProbe] Sign in failed with error code: 1",
                    "[Korrin::(anonymous namespace)::NotificationsProbe] API call failed due to network error"));
}

/// A phone whose game sign-in always succeeds.
class AgreeingPlatform final : public IPlatformGamesSignIn {
public:
    Task<Status> Authenticate(bool) override { co_return Status::Success; }
    Task<std::string> RequestServerSideAccess(bool) override { co_return "code"; }
};

/// A phone whose player declines the game sign-in.
class DecliningPlatform final : public IPlatformGamesSignIn {
public:
    Task<Status> Authenticate(bool) override { co_return Status::Canceled; }
    Task<std::string> RequestServerSideAccess(bool) override { co_return ""; }
};

/// Refuses every platform sign-in and link with the code it is given; with no code, it links.
class RefusingPlatformBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<> SignInWithPlatformCode(std::string, bool) override {
        throw GameServicesRequestFailed(Code, "refused");
        co_return;
    }
    Task<> LinkPlatformCode(std::string, bool) override {
        if (Code == 0) co_return;
        throw GameServicesRequestFailed(Code, "refused");
    }
    int Code = 0;
};

// Each kind of refusal of a platform sign-in or link has its own line, the sign-in's named after the service.
TEST_F(GameServicesTest, APlatformRefusalIsLoggedByItsKind) {
    const auto backend = New<RefusingPlatformBackend>();
    IGameServicesSdk::Installed() = backend;
    auto& authentication = AddService<AuthenticationManager>("{AndroidGamesAdapter: !AndroidGamesAuthAdapter {}}");
    // A player who declines the phone's sign-in plays on as an anonymous player, which is no fault of the game's.
    IPlatformGamesSignIn::Installed() = New<DecliningPlatform>();
    EXPECT_FALSE(Await(authentication.SignInPlatform({})).Sucessfull);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(
        TakeWarnings(),
        testing::Contains(
            "[Korrin::AuthenticationManager] API call failed due to unexpected error Message: Player Auth Failed"));
    IPlatformGamesSignIn::Installed() = New<AgreeingPlatform>();
    struct Case {
        int Code;
        std::string SignIn;
        std::string Link;
    };
    for (const Case& test :
         {Case{BackendErrors::FORBIDDEN.Code,
               "[Korrin::AuthenticationManager] Player is not authorized to perform this operation.",
               "Player is not authorized to perform this operation."},
          Case{BackendErrors::INVALID_TOKEN.Code, "[Korrin::AuthenticationManager] Access token is invalid/expired",
               "Access token is invalid/expired"},
          Case{BackendErrors::MALFORMED_REQUEST.Code, "[Korrin::AuthenticationManager] Parameter is empty or invalid.",
               "Parameter is empty or invalid."},
          Case{GameServicesRequestFailed::NETWORK_ERROR,
               "[Korrin::AuthenticationManager] API call failed due to network error",
               "API call failed due to network error"},
          Case{71, "[Korrin::AuthenticationManager] API call failed due to unexpected error code 71, Message: refused",
               "API call failed due to unexpected error code 71, Message: refused"},
          Case{BackendErrors::ACCOUNT_ALREADY_LINKED.Code,
               fmt::format("[Korrin::AuthenticationManager] API call failed due to unexpected error code {}, Message: "
                           "refused",
                           BackendErrors::ACCOUNT_ALREADY_LINKED.Code),
               ""},  // a link to an account another player holds opens the resolution window: no fault
          Case{BackendErrors::LINK_LIMIT_EXCEEDED.Code,
               fmt::format("[Korrin::AuthenticationManager] API call failed due to unexpected error code {}, Message: "
                           "refused",
                           BackendErrors::LINK_LIMIT_EXCEEDED.Code),
               "Player has already reached the limit of links for this provider type."}}) {
        backend->Code = test.Code;
        EXPECT_FALSE(Await(authentication.SignInPlatform({})).Sucessfull);
        EXPECT_FALSE(Await(authentication.LinkPlatform({})).Sucessfull);
        std::vector<std::string> expected{test.SignIn};
        if (!test.Link.empty()) expected.push_back(test.Link);
        EXPECT_THAT(TakeErrors(), testing::ElementsAreArray(expected)) << test.Code;
    }
    IPlatformGamesSignIn::Installed() = nullptr;
}

// The caller and the link's listeners hear a refused link at once, while the resolution window asks the player; only a
// link that was made is announced as one.
TEST_F(GameServicesTest, ALinkIsAnsweredToItsCallerAndListenersAndOnlyAMadeOneIsAnnounced) {
    const auto backend = New<RefusingPlatformBackend>();
    backend->Code = BackendErrors::ACCOUNT_ALREADY_LINKED.Code;
    IGameServicesSdk::Installed() = backend;
    IPlatformGamesSignIn::Installed() = New<AgreeingPlatform>();
    auto& authentication = AddService<AuthenticationManager>("{AndroidGamesAdapter: !AndroidGamesAuthAdapter {}}");
    int linked = 0;
    std::vector<int> answers;
    authentication.OnPlatformAccountLinked.AddListener(Self(), [&] { ++linked; });
    authentication.OnPlatformAccountLinkResponse.AddListener(
        Self(), [&](const GameServicesResponse<>& response) { answers.push_back(response.ErrorCode); });
    const GameServicesResponse<> refused = Await(authentication.LinkPlatform({}));
    EXPECT_EQ(refused.ErrorCode, BackendErrors::ACCOUNT_ALREADY_LINKED.Code);
    EXPECT_THAT(answers, ElementsAre(BackendErrors::ACCOUNT_ALREADY_LINKED.Code));
    EXPECT_EQ(linked, 0);

    backend->Code = 0;
    EXPECT_TRUE(Await(authentication.LinkPlatform({})).Sucessfull);
    EXPECT_THAT(answers, ElementsAre(BackendErrors::ACCOUNT_ALREADY_LINKED.Code, 0));
    EXPECT_EQ(linked, 1);
    TakeErrors();
    TakeWarnings();
    IPlatformGamesSignIn::Installed() = nullptr;
}

// Without an adapter neither a sign-in nor a link reaches the backend: one line says why, and nothing is fetched.
TEST_F(GameServicesTest, WithoutAnAdapterThePlatformIsNeitherSignedInNorLinked) {
    const auto backend = New<NotifyingBackend>();
    IGameServicesSdk::Installed() = backend;
    auto& authentication = AddService<AuthenticationManager>();
    std::vector<std::string> answers;
    authentication.OnPlatformAccountLinkResponse.AddListener(
        Self(), [&](const GameServicesResponse<>& response) { answers.push_back(response.FailureReason); });
    EXPECT_EQ(Await(authentication.SignInPlatform({})).FailureReason, "No platform adapter available");
    EXPECT_EQ(Await(authentication.LinkPlatform({})).FailureReason, "No platform adapter available");
    EXPECT_THAT(answers, ElementsAre("No platform adapter available"));
    EXPECT_EQ(backend->Fetches, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("[Korrin::AuthenticationManager] No platform adapter available",
                                          "[Korrin::AuthenticationManager] No platform adapter available"));
    EXPECT_FALSE(authentication.IsLinkedToPlatform());
}

/// Links the phone's account when told to, and then names it among the player's identities.
class LinkingBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<> LinkPlatformCode(std::string, bool forceLink) override {
        ForcedLinks += forceLink ? 1 : 0;
        if (Refusal != 0) throw GameServicesRequestFailed(Refusal, "refused");
        Linked = true;
        co_return;
    }
    Task<GameServicesPlayerInfo> GetPlayerInfo() override {
        GameServicesPlayerInfo info{.Id = "abcdefgh"};
        if (Linked) info.Identities.push_back({std::string(AndroidGamesAuthAdapter::IDENTITY_TYPE), "phone"});
        co_return info;
    }
    int Refusal = 0;
    int ForcedLinks = 0;
    bool Linked = false;
};

// The link button looks the service up on each showing until it finds it, answers a click on an unlinked account with
// the link's response (a refused one too, while the resolution window asks the player) and shows the link once made;
// a click on a linked account does nothing.
TEST_F(GameServicesTest, ThePlatformLinkButtonLinksAnUnlinkedAccountAndShowsTheLink) {
    SceneObject& root = LoadTemplate(R"(
components:
  - !PlatformLinkButton {IsLinkedToggle: "#", Button: "#Button"}
  - !ToggleActiveObjects {OnTargets: ["#Linked"]}
children: [{name: Linked}, {name: Button, components: [!Button {}]}])");
    auto& view = *root.GetComponent<PlatformLinkButton>();
    Button& button = *root.Find("Button")->GetComponent<Button>();
    const SceneObject& linkedMark = *root.Find("Linked");
    std::vector<int> answers;
    view.OnLinkResult.AddListener(
        Self(), [&](const GameServicesResponse<>& response) { answers.push_back(response.ErrorCode); });
    view.OnShowView(nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("[PlatformLinkButton] Couldn't find auth manager"));
    view.OnHideView(nullptr);

    const auto backend = New<LinkingBackend>();
    backend->Refusal = BackendErrors::ACCOUNT_ALREADY_LINKED.Code;
    IGameServicesSdk::Installed() = backend;
    IPlatformGamesSignIn::Installed() = New<AgreeingPlatform>();
    AddService<AuthenticationManager>("{AndroidGamesAdapter: !AndroidGamesAuthAdapter {}}");
    view.OnShowView(nullptr);
    EXPECT_FALSE(linkedMark.ActiveSelf());
    EXPECT_TRUE(button.IsInteractable());

    button.ClickedSignal.Dispatch();
    RunUntil([&] { return !answers.empty(); });
    EXPECT_THAT(answers, ElementsAre(BackendErrors::ACCOUNT_ALREADY_LINKED.Code));
    EXPECT_FALSE(linkedMark.ActiveSelf());

    backend->Refusal = 0;
    button.ClickedSignal.Dispatch();
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_THAT(answers, ElementsAre(BackendErrors::ACCOUNT_ALREADY_LINKED.Code, 0));
    EXPECT_TRUE(linkedMark.ActiveSelf());
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(backend->ForcedLinks, 0) << "the button never forces a link";

    button.ClickedSignal.Dispatch();
    RunFrames(10);
    EXPECT_EQ(answers.size(), 2u);
    TakeErrors();
    TakeWarnings();
    IPlatformGamesSignIn::Installed() = nullptr;
}

/// A phone whose game sign-in answers when the test says, and counts what it is asked.
class CountingPlatform final : public IPlatformGamesSignIn {
public:
    Task<Status> Authenticate(bool) override {
        ++SignIns;
        if (Throws) throw Exception("the sign-in service is gone");
        co_return co_await Answer.GetTask();
    }
    Task<std::string> RequestServerSideAccess(bool) override { co_return "code-" + std::to_string(++Codes); }

    CompletionSource<Status> Answer;
    bool Throws = false;
    int SignIns = 0;
    int Codes = 0;
};

/// Counts the platform sign-ins that reach it.
class CountingBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<> SignInWithPlatformCode(std::string code, bool) override {
        Received.push_back(std::move(code));
        co_return;
    }
    std::vector<std::string> Received;
};

// The platform is signed in once a run: a second attempt while one runs gets nothing at once, a later one only a fresh
// code. A platform that declines or fails reaches no backend.
TEST_F(GameServicesTest, ThePhonesSignInRunsOnceAndOnlyItsCodeReachesTheBackend) {
    const auto platform = New<CountingPlatform>();
    IPlatformGamesSignIn::Installed() = platform;
    const auto backend = New<CountingBackend>();
    IGameServicesSdk::Installed() = backend;
    const auto adapter = New<AndroidGamesAuthAdapter>();

    const Task<Ref<AAuthData>> first = adapter->Authenticate(false);
    const Task<Ref<AAuthData>> second = adapter->Authenticate(false);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result()->Authenticated);
    EXPECT_EQ(platform->SignIns, 1);
    platform->Answer.TrySetResult(IPlatformGamesSignIn::Status::Success);
    ASSERT_TRUE(first.IsDone());
    EXPECT_TRUE(first.Result()->Authenticated);
    EXPECT_TRUE(Await(adapter->SignIn({})).Sucessfull);
    EXPECT_EQ(platform->SignIns, 1) << "signed in on the platform already";
    EXPECT_EQ(backend->Received, (std::vector<std::string>{"code-2"}));

    struct Case {
        bool Throws;
        std::vector<std::string> Errors;
        size_t Warnings;
    };
    for (const Case& test : {Case{false, {}, 1}, Case{true,
                                                      {"[AndroidGames Manager] Login failed, read exception bellow!",
                                                       "Exception: the sign-in service is gone"},
                                                      0}}) {
        const auto declining = New<CountingPlatform>();
        declining->Throws = test.Throws;
        declining->Answer.TrySetResult(IPlatformGamesSignIn::Status::Canceled);
        IPlatformGamesSignIn::Installed() = declining;
        const GameServicesResponse<> response = Await(New<AndroidGamesAuthAdapter>()->SignIn({}));
        EXPECT_EQ(response.FailureReason, AndroidGamesAuthAdapter::PLAYER_AUTH_FAILED);
        EXPECT_EQ(backend->Received.size(), 1u) << "nothing more reached the backend";
        EXPECT_THAT(TakeErrors(), testing::ElementsAreArray(test.Errors));
        EXPECT_EQ(TakeWarnings().size(), test.Warnings);
    }
    IPlatformGamesSignIn::Installed() = nullptr;
}

// A profile's name becomes part of a file's name, so only a plain word is taken; the service logs a refusal and goes
// on.
TEST_F(GameServicesTest, AProfileIsAPlainWordAndARefusalIsOnlyLogged) {
    HttpGameServices client("http://127.0.0.1:9");
    for (const std::string& name : {std::string("../up"), std::string(), std::string("a/b"), std::string(31, 'x')}) {
        EXPECT_THROW(client.SwitchProfile(name), GameServicesRequestFailed) << name;
    }
    EXPECT_NO_THROW(client.SwitchProfile("second_1"));

    IGameServicesSdk::Installed() = New<SignedInBackend>();
    auto& authentication = AddService<AuthenticationManager>();
    authentication.SwitchProfile("second");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("serves no such call")));
}

// The other platforms' adapters sign nobody in: they have the base's answers.
TEST_F(GameServicesTest, TheOtherPlatformsAdaptersServeNoSignIn) {
    for (const Ref<AAuthAdapter>& adapter :
         {Ref<AAuthAdapter>(New<AppleGameCenterAuthAdapter>()), Ref<AAuthAdapter>(New<CrazyGamesAuthAdapter>())}) {
        EXPECT_FALSE(adapter->HasIdentity());
        EXPECT_THROW(Await(adapter->SignIn({})), Exception);
        EXPECT_THROW(Await(adapter->LinkAccount({})), Exception);
    }
    const AppleGameCenterAuthData data("sig", "T:1", "salt", "https://keys.example/k.cer", 1700000000000u, true);
    EXPECT_TRUE(data.Authenticated);
    EXPECT_EQ(data.TeamPlayerID, "T:1");
    EXPECT_EQ(data.Timestamp, 1700000000000u);
    EXPECT_FALSE(AppleGameCenterAuthData().Authenticated);
}

}  // namespace
}  // namespace Korrin

namespace Korrin {
namespace {

/// Refuses every leaderboard call with the code it is given.
class RefusingBoards final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<LeaderboardScores> GetScores(std::string, LeaderboardPageOptions) override {
        throw GameServicesRequestFailed(Code, "LeaderboardNotFound: no such board");
        co_return {};
    }
    Task<LeaderboardEntry> GetPlayerScore(std::string, LeaderboardOptions) override {
        throw GameServicesRequestFailed(Code, "EntryNotFound: no score yet");
        co_return {};
    }
    int Code = 0;
};

// No call throws; a refusal is logged, except that a player without a score and a backend out of reach are ordinary.
TEST_F(GameServicesTest, LeaderboardCallsAnswerWithResponsesAndLogOnlyRealRefusals) {
    const auto backend = New<RefusingBoards>();
    IGameServicesSdk::Installed() = backend;
    auto& boards = AddService<LeaderboardsManager>();
    struct Case {
        int Code;
        bool ScoresLogged;
        bool PlayerLogged;
    };
    for (const Case& test : {Case{71, true, true}, Case{BackendErrors::ENTRY_NOT_FOUND.Code, true, false},
                             Case{GameServicesRequestFailed::NETWORK_ERROR, false, false}}) {
        backend->Code = test.Code;
        const auto scores = Await(boards.GetScores("b"));
        EXPECT_FALSE(scores.Sucessfull);
        EXPECT_EQ(scores.ErrorCode, test.Code);
        EXPECT_EQ(TakeErrors().size(), test.ScoresLogged ? 1u : 0u) << test.Code;
        const auto mine = Await(boards.GetPlayerScore("b"));
        EXPECT_FALSE(mine.Sucessfull);
        EXPECT_EQ(TakeErrors().size(), test.PlayerLogged ? 1u : 0u) << test.Code;
    }
}

}  // namespace
}  // namespace Korrin

namespace Korrin {
namespace {

/// Takes a name as the backend does, or refuses it with the code it is given.
class NamingBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<std::string> UpdatePlayerName(std::string name) override {
        ++Asked;
        if (Code) throw GameServicesRequestFailed(Code, "InvalidName: refused");
        co_return name + "#0001";
    }
    int Asked = 0;
    int Code = 0;
};

// A name that shows nothing, or hides characters, is refused before it is sent; each refusal, the backend's too, is
// logged with the name that was asked for.
TEST_F(GameServicesTest, ANameThatHidesOrShowsNothingIsRefusedAsTheBackendWould) {
    const auto backend = New<NamingBackend>();
    IGameServicesSdk::Installed() = backend;
    auto& authentication = AddService<AuthenticationManager>();
    for (const char* name : {"\u3000\u3000\u3000", "Ember\u200b", "   "}) {
        const auto response = Await(authentication.ChangePlayerName(name));
        EXPECT_FALSE(response.Sucessfull) << name;
        EXPECT_EQ(response.ErrorCode, BackendErrors::INVALID_NAME.Code) << name;
    }
    EXPECT_EQ(backend->Asked, 0);
    EXPECT_EQ(TakeErrors().size(), 6u) << "each refusal: its line, then its exception";

    backend->Code = BackendErrors::INVALID_NAME.Code;
    EXPECT_EQ(Await(authentication.ChangePlayerName("Ember")).ErrorCode, BackendErrors::INVALID_NAME.Code);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[Korrin::AuthenticationManager] Error while trying to change username to 'Ember'",
                            HasSubstr("InvalidName: refused")));
    backend->Code = 0;
    const auto taken = Await(authentication.ChangePlayerName("Ember"));
    ASSERT_TRUE(taken.Sucessfull);
    EXPECT_EQ(taken.Value, "Ember#0001");
    EXPECT_EQ(backend->Asked, 2);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace Korrin
