#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalPlatformSignIn.h"
#include "Engine/Application/Application.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Device/Http.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ScratchFolder.h"
#include "Engine/Time/Clock.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/Base/Skins/BuildingSkinRewards.h"
#include "Entities/Base/Skins/SkinDefinitions.h"
#include "Entities/GameTest.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroRewards.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Online/BackendProcess.h"
#include "Entities/Online/CloudSave.h"
#include "Entities/Online/QuonAuthenticationManager.h"
#include "Entities/Profile/PublicProfileManager.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Rewards/Daily/DailyRewardsManager.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/Vip/VipManager.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/GameServices/AuthenticationUtility.h"
#include "Korrin/GameServices/HttpGameServices.h"
#include "Korrin/GameServices/LeaderboardsManager.h"
#include "Korrin/Saving/DataContainers/PersistentListVariables.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

/// Each test runs against the backend on either of its stores.
class OnlineTest : public GameTest, public testing::WithParamInterface<BackendDatabase> {
public:
    ~OnlineTest() override {
        Quit();
        App::LocalGameServices::SetAddress({});
    }

    /// The server answers in real time, which a loaded machine stretches far beyond the frames that the game runs
    /// meanwhile: this waits up to 20 s of real time.
    bool RunUntilAnswered(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Play().RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Boots, giving the server its real time to answer the sign-in and the cloud save's download.
    App::GameDriver& BootOnline(App::GameDriverOptions options = {}) {
        Launch(std::move(options));
        return WaitForMenuOnline();
    }
    App::GameDriver& RestartOnline() {
        Play().Restart();
        return WaitForMenuOnline();
    }
    App::GameDriver& WaitForMenuOnline() {
        EXPECT_TRUE(RunUntilAnswered([] {
            const Json screen = App::GameState::Field("screen");
            return screen.IsString() && screen.AsString() == "MainMenu";
        }));
        return WaitForMenu();
    }
    bool Answer(const Task<bool>& task) {
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsDone(); }));
        return task.IsDone() && task.Result();
    }

    /// The lines of a start that found no backend: its sign-ins and its configuration.
    static auto SignInFailure() {
        return testing::AnyOf(testing::HasSubstr("Sign in failed with error code: 1"),
                              testing::HasSubstr("API call failed due to network error"),
                              testing::StartsWith("[RemoteConfig] "));
    }
    static bool ErrorWindowIsOpen() {
        const Json windows = App::GameState::Field("windows");
        return std::ranges::any_of(windows.Items(), [](const Json& id) { return id.AsString() == "Error"; });
    }
    QuonAuthenticationManager& Authentication() {
        const auto service = Korrin::AGame::TryGetService<Korrin::AuthenticationManager>();
        EXPECT_TRUE(service);
        return *Cast<QuonAuthenticationManager>(service.Get());
    }
};

// A first start makes an anonymous player, and every later one resumes it, also after the server has restarted its
// process; the session on the device is for its owner's eyes only.
TEST_P(OnlineTest, SignsInAnonymouslyAndResumesThePlayerAfterARestart) {
    BackendProcess server(GetParam());
    App::LocalGameServices::SetAddress(server.Address);
    std::vector<std::string> lines;
    std::mutex linesMutex;
    const Log::Listener listener([&](const LogEntry& entry) {
        const std::scoped_lock lock(linesMutex);
        lines.push_back(entry.Message);
    });
    BootOnline();
    ASSERT_EQ(Authentication().SignInState(), "signed-in");
    const std::string player = Authentication().PlayerId();
    EXPECT_EQ(player.size(), 32u);
    EXPECT_EQ(Korrin::UniversalCrashAnalytics::CustomKeys().GetOr("PlayerID"), player)
        << "crash reports name the player";

    const auto session = Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME;
    EXPECT_EQ(std::filesystem::status(session).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string token = Engine::Json::Parse(*Files::Read(session))["sessionToken"].AsString();
    ASSERT_EQ(token.size(), 64u);
    {
        const std::scoped_lock lock(linesMutex);
        for (const std::string& line : lines) EXPECT_THAT(line, testing::Not(testing::HasSubstr(token)));
    }
    RestartOnline();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_EQ(Authentication().PlayerId(), player);
}

// Deleting the account takes the player off the server and the saves back to their defaults; the next start is a new
// player's.
TEST_P(OnlineTest, DeletingTheAccountStartsANewPlayer) {
    BackendProcess server(GetParam());
    App::LocalGameServices::SetAddress(server.Address);
    BootOnline();
    const std::string player = Authentication().PlayerId();
    ASSERT_FALSE(player.empty());
    const int gems = App::GameState::Field("wallet")["Gems"].AsInt();
    const auto gem = Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/Gems");
    ASSERT_TRUE(Korrin::AGame::Service<Korrin::ICurrencyManager>()->TrySpendCurrency({gem, 10}));
    Play().RunFrames(2);

    App::LocalGameServices::SetDown(true);
    EXPECT_FALSE(Answer(Authentication().DeleteAccountWithData())) << "a backend out of reach deletes nothing";
    EXPECT_TRUE(Authentication().IsSignedIn());
    App::LocalGameServices::SetDown(false);

    EXPECT_TRUE(Answer(Authentication().DeleteAccountWithData()));
    EXPECT_FALSE(Authentication().IsSignedIn());
    EXPECT_FALSE(Files::Exists(Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME));
    RestartOnline();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_NE(Authentication().PlayerId(), player);
    EXPECT_EQ(App::GameState::Field("wallet")["Gems"].AsInt(), gems) << "the saves are a new player's";
}

// With the server gone the start waits behind the error window, which the player closes to try again, and goes on to
// the menu with the first sign-in that succeeds.
TEST_P(OnlineTest, TheStartWaitsBehindTheErrorWindowUntilTheBackendAnswers) {
    BackendProcess server(GetParam());
    App::LocalGameServices::SetAddress(server.Address);
    Launch();
    App::LocalGameServices::SetDown(true);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(RunUntilAnswered([&] { return ErrorWindowIsOpen(); })) << "pass " << pass;
        EXPECT_NE(App::GameState::Field("screen").AsString(), "MainMenu");
        Play().Tap("Ok");
        Play().RunFrames(2);
    }
    ASSERT_TRUE(RunUntilAnswered([&] { return ErrorWindowIsOpen(); }));
    App::LocalGameServices::SetDown(false);
    Play().Tap("Ok");
    WaitForMenuOnline();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_FALSE(ErrorWindowIsOpen());
    EXPECT_THAT(TakeErrors(), testing::Each(SignInFailure()));
}

// A backend that takes the connection and never answers costs each sign-in a few seconds, not the whole request's
// patience: the error window says so well within the 20 s that RunUntilAnswered waits.
TEST_P(OnlineTest, ABackendThatNeverAnswersBringsTheErrorWindowWithinSeconds) {
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 16), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    App::LocalGameServices::SetAddress(fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port)));
    Launch();
    EXPECT_TRUE(RunUntilAnswered([&] { return ErrorWindowIsOpen(); }));
    EXPECT_NE(App::GameState::Field("screen").AsString(), "MainMenu");
    EXPECT_THAT(TakeErrors(), testing::Each(SignInFailure()));
    close(silent);
}

// Every read of a leaderboard reaches the real backend and comes back as the player's own standing.
TEST_P(OnlineTest, TheLeaderboardReadsAnswerWithThePlayersStanding) {
    BackendProcess server(GetParam());
    App::LocalGameServices::SetAddress(server.Address);
    BootOnline();
    auto& boards = *Korrin::AGame::Service<Korrin::LeaderboardsManager>();
    const std::string me = Authentication().PlayerId();
    const auto answered = [&](const auto& task) {
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsDone(); }));
        return task.Result();
    };
    ASSERT_TRUE(answered(boards.AddPlayerScore("highest-stage", 7)).Sucessfull);

    const auto around = answered(boards.GetScoresAroundPlayer("highest-stage", {.RangeLimit = 2}));
    ASSERT_TRUE(around.Sucessfull);
    ASSERT_EQ(around.Value.Results.size(), 1u);
    EXPECT_EQ(around.Value.Results[0].PlayerId, me);
    const auto players = answered(boards.GetScoresByPlayerIDs("highest-stage", {me, std::string(32, 'f')}));
    ASSERT_TRUE(players.Sucessfull);
    EXPECT_EQ(players.Value.Results.size(), 1u);
    EXPECT_THAT(players.Value.NotFoundPlayerIds, testing::ElementsAre(std::string(32, 'f')));
    const auto versions = answered(boards.GetLeaderboardVersion("highest-stage"));
    ASSERT_TRUE(versions.Sucessfull);
    const auto inVersion = answered(boards.GetPlayerVersionScore("highest-stage", versions.Value.VersionId));
    ASSERT_TRUE(inVersion.Sucessfull) << versions.Value.VersionId;
    EXPECT_EQ(inVersion.Value.Score, 7);
}

// A player whom the backend knows by no name is given the fallback name there while the game loads, so that every board
// shows that name; a name of the player's own is never replaced.
TEST_P(OnlineTest, ANamelessPlayerIsGivenTheFallbackNameOnTheBackendAtLoad) {
    BackendProcess server(GetParam());
    App::LocalGameServices::SetAddress(server.Address);
    BootOnline();
    const auto& profile = *Korrin::AGame::Service<PublicProfileManager>();
    const std::string fallback = "Player_" + Authentication().PlayerId().substr(0, 6);
    EXPECT_EQ(profile.FallBackUserName(), fallback);
    EXPECT_TRUE(Authentication().HasChangedName()) << "the load waited for the rename";
    EXPECT_EQ(profile.PlayerName(), fallback);

    auto& boards = *Korrin::AGame::Service<Korrin::LeaderboardsManager>();
    const auto added = boards.AddPlayerScore("highest-stage", 3);
    ASSERT_TRUE(RunUntilAnswered([&] { return added.IsDone(); }));
    const auto around = boards.GetScoresAroundPlayer("highest-stage", {.RangeLimit = 1});
    ASSERT_TRUE(RunUntilAnswered([&] { return around.IsDone(); }));
    ASSERT_TRUE(around.Result().Sucessfull);
    ASSERT_EQ(around.Result().Value.Results.size(), 1u);
    EXPECT_THAT(around.Result().Value.Results[0].PlayerName, testing::StartsWith(fallback));

    std::string heard;
    Authentication().NameChangedSignal.AddListener(&Authentication(), [&](const std::string& name) { heard = name; });
    const auto renamed = Authentication().ChangePlayerName("Wren");
    ASSERT_TRUE(RunUntilAnswered([&] { return renamed.IsDone(); }));
    EXPECT_THAT(heard, testing::StartsWith("Wren"));
    RestartOnline();
    EXPECT_EQ(Korrin::AGame::Service<PublicProfileManager>()->PlayerName(), "Wren");
}

/// A platform key pair of the test's own, as the platform and the backend's settings hold it: the private half as PEM,
/// and the public half as hex.
std::pair<std::string, std::string> MakePlatformKeyPair() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("platform-" + std::to_string(getpid()));
    EXPECT_EQ(std::system(fmt::format("openssl genpkey -algorithm ed25519 -out '{}'", file.string()).c_str()), 0);
    const std::string command = fmt::format(
        "openssl pkey -in '{}' -pubout -outform DER | tail -c 32 | od -An -tx1 | tr -d ' \\n'", file.string());
    FILE* out = popen(command.c_str(), "r");
    char hex[65] = {};
    EXPECT_TRUE(out && fscanf(out, "%64s", hex) == 1);
    if (out) pclose(out);
    std::string pem = Files::Read(file).value_or("");
    std::filesystem::remove(file);
    return {std::move(pem), hex};
}

// A stored session that the backend no longer takes gives way, in the same pass, to the phone's game sign-in, which
// finds the player of the platform account again rather than making a new one.
TEST_P(OnlineTest, AStoredSessionThatTheBackendRefusesGivesWayToThePlatformSignIn) {
    const auto [privateKey, publicKey] = MakePlatformKeyPair();
    BackendProcess server(GetParam(), {"--platform-public-key", publicKey});
    App::LocalGameServices::SetAddress(server.Address);
    App::LocalPlatformSignIn::SetKey(privateKey);
    const ScopeExit noPlatform([] { App::LocalPlatformSignIn::SetKey({}); });
    bool refused = false;
    BootOnline({.BeforeLaunch = [&] {
        if (!refused) return;
        const auto session = Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME;
        Json stored = Json::Parse(*Files::Read(session));
        stored.Set("sessionToken", std::string(64, 'a'));
        Files::Write(session, stored.Dump());
    }});
    ASSERT_EQ(Authentication().SignInState(), "signed-in");
    ASSERT_TRUE(Authentication().IsLinkedToPlatform()) << "a first start signs in through the platform";
    const std::string player = Authentication().PlayerId();

    refused = true;
    RestartOnline();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_EQ(Authentication().PlayerId(), player);
    EXPECT_FALSE(ErrorWindowIsOpen());
    EXPECT_THAT(TakeErrors(), testing::Each(testing::AnyOf(testing::HasSubstr("Sign in failed with error code"),
                                                           testing::HasSubstr("Access token is invalid"))));
}

/// Two installs of one player: each has a save folder of its own, and the second holds the first's session, as a
/// device does once it has signed in to the same account.
class CloudSaveTest : public OnlineTest {
public:
    CloudSaveTest() { App::LocalGameServices::SetAddress(_server.Address); }
    /// The last device quits before its folders go, or its saves are still being written as they are removed.
    ~CloudSaveTest() override { Quit(); }

    /// Each boot goes on from where the clock stood when the last device quit, as a player's day does.
    /// Starts the device on its saves and the clock where the last one stopped, and leaves it loading.
    App::GameDriver& LaunchDevice(const Engine::ScratchFolder& device) {
        return Launch({.SaveDirectory = device.Path(), .BeforeLaunch = [this] {
                           if (_clock) Clock::UseVirtual(*_clock);
                       }});
    }
    App::GameDriver& BootDevice(const Engine::ScratchFolder& device) {
        LaunchDevice(device);
        return WaitForMenuOnline();
    }
    void QuitDevice() {
        _clock = Clock::UtcNow();
        Quit();
    }
    /// The second device takes the first one's session, and quits the first.
    void MoveSession(const Engine::ScratchFolder& from, const Engine::ScratchFolder& to) {
        const auto file = std::string(Korrin::HttpGameServices::SESSION_FILE_NAME);
        QuitDevice();
        std::filesystem::copy_file(from.Path() / file, to.Path() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    SimpleSyncCloudSaveManager& Cloud() {
        const auto cloud = Korrin::AGame::TryGetServiceAndCast<Korrin::ICloudSaveData, SimpleSyncCloudSaveManager>();
        EXPECT_TRUE(cloud);
        return *cloud;
    }
    /// Waits for the upload that the start, a sign-in or the background began.
    bool Settle() {
        return RunUntilAnswered([&] { return !Cloud().IsUploading(); });
    }
    bool Upload() {
        EXPECT_TRUE(Settle());
        const Task<GameServicesResponse<>> upload = Cloud().SyncDataWithServer(false);
        EXPECT_TRUE(RunUntilAnswered([&] { return upload.IsDone(); }));
        return upload.IsDone() && upload.Result().Sucessfull;
    }
    std::vector<std::string> Unsaved() {
        std::vector<std::string> keys;
        const Json cloud = App::GameState::Field("cloud");
        for (const Json& key : cloud["unsaved"].Items()) keys.push_back(key.AsString());
        return keys;
    }
    /// A merge while the game runs leaves the running game's saves alone: the merged copy goes up, and the game starts
    /// again on it, saying which copy it kept.
    void WaitForTheMergedStart() { Play().WaitForText("from your other device is here too"); }
    int Gems() { return App::GameState::Field("wallet")["Gems"].AsInt(); }
    void SpendGems(int amount) {
        const auto gem = Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/Gems");
        ASSERT_TRUE(
            Korrin::AGame::Service<Korrin::ICurrencyManager>()->TrySpendCurrency({gem, static_cast<double>(amount)}));
        Play().RunFrames(2);
    }
    Ref<Korrin::PersistentFloatVariable> BonusSpeed() {
        return Assets::Load<Korrin::PersistentFloatVariable>("Saves/Battle/BonusSpeedSeconds");
    }
    static std::string GemsId() { return Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/Gems")->SaveID(); }
    /// A store purchase of gems, paid into this device's wallets as the store's delivery pays it.
    void BuyGems(const std::string& transaction, int amount) {
        auto& currencies = *Korrin::AGame::Service<Korrin::ICurrencyManager>();
        currencies.BeginPurchasePay(transaction);
        currencies.AddCurrency({Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/Gems"), double(amount)});
        currencies.RecordPurchasePaid(transaction);
        Play().RunFrames(2);
    }

    /// The cloud's copy of one item, read past the game.
    Korrin::CloudItem CloudCopy(const std::string& key) {
        const auto load = Korrin::IGameServicesSdk::Installed()->LoadItems(std::vector{key});
        EXPECT_TRUE(RunUntilAnswered([&] { return load.IsDone(); }));
        const auto items = load.Result();
        const Korrin::CloudItem* item = items.Find(key);
        EXPECT_TRUE(item) << key;
        return item ? *item : Korrin::CloudItem{};
    }
    /// What the player's other phone writes while this one runs: the cloud's wallets, changed by `gems`, with a
    /// purchase of its own when a transaction is given.
    void OtherPhoneWritesWallets(int gems, const std::string& transaction = {}) {
        Clock::Skip(TimeSpan::FromSeconds(5));
        Korrin::CloudItem item = CloudCopy("_CRC");
        Json& value = item.Value;
        Json& pocket = *value.Find("Global")->Find("Pockets")->Find(GemsId());
        pocket.Set("V", pocket["V"].AsDouble() + gems);
        if (!transaction.empty()) {
            value.Find("Paid")->Append(transaction);
            Json grant = Json::MakeObject();
            grant.Set(GemsId(), gems);
            if (!value.Find("Grants")) value.Set("Grants", Json::MakeObject());
            value.Find("Grants")->Set(transaction, std::move(grant));
        }
        OrderedMap<std::string, Json> items;
        items.emplace("_CRC", value);
        const auto save = Korrin::IGameServicesSdk::Installed()->SaveItems(
            std::move(items), Korrin::CloudWriteLocks{{"_CRC", item.WriteLock}});
        ASSERT_TRUE(RunUntilAnswered([&] { return save.IsDone(); }));
        ASSERT_NO_THROW(save.Result());
        Play().RunFrames(2);
        Clock::Skip(TimeSpan::FromSeconds(5));
    }
    int CloudGems() { return CloudCopy("_CRC").Value["Global"]["Pockets"][GemsId()]["V"].AsInt(); }
    std::vector<std::string> CloudPaid() {
        std::vector<std::string> paid;
        const auto wallets = CloudCopy("_CRC");
        for (const Json& each : wallets.Value["Paid"].Items()) paid.push_back(each.AsString());
        return paid;
    }

    BackendProcess _server{GetParam()};
    Engine::ScratchFolder _first, _second;
    std::optional<DateTime> _clock;
};

// What one install uploads, the other finds at its next start, variables and storages alike.
TEST_P(CloudSaveTest, ASecondInstallOfThePlayerStartsWithTheFirstOnesProgress) {
    BootDevice(_first);
    ASSERT_TRUE(Cloud().HasDownloadedServerData());
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Unsaved(), testing::Not(testing::Contains("world")))
        << "a first start uploads every save without waiting for a change";
    EXPECT_EQ(CloudGems(), Gems());
    SpendGems(10);
    const int gems = Gems();
    BonusSpeed()->SetValue(12.5f, Korrin::DirtyFlag::OnEndOfFrame);
    Play().RunFrames(2);
    ASSERT_TRUE(Upload());
    EXPECT_THAT(Unsaved(), testing::IsEmpty());

    MoveSession(_first, _second);
    BootDevice(_second);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(BonusSpeed()->GetValue(), 12.5f);
    EXPECT_THAT(Unsaved(), testing::Not(testing::Contains("bonusSpeedSeconds")))
        << "a copy that the cloud gave is no change of this device's";
}

// A change made after the last upload is newer than the cloud's copy: the next start keeps it and uploads it at once,
// and a device that finds a newer copy in the cloud takes that one.
TEST_P(CloudSaveTest, TheNewerCopyWinsForEachSave) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    SpendGems(5);
    const int spentAfterUpload = Gems();
    QuitDevice();
    BootDevice(_first);
    EXPECT_EQ(Gems(), spentAfterUpload) << "the local change is newer than the cloud's copy";
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Unsaved(), testing::IsEmpty()) << "no trigger is needed for a change that an earlier run kept";
    EXPECT_EQ(CloudGems(), spentAfterUpload);

    MoveSession(_first, _second);
    BootDevice(_second);
    EXPECT_EQ(Gems(), spentAfterUpload);
    SpendGems(3);
    ASSERT_TRUE(Upload());

    MoveSession(_second, _first);
    BootDevice(_first);
    EXPECT_EQ(Gems(), spentAfterUpload - 3) << "the other device's upload is newer than this one's saves";
}

// A backend that goes away in the middle of a sync loses nothing: the change stays marked, logs no error, and goes up
// with the first upload that reaches the backend again.
TEST_P(CloudSaveTest, ASyncThatCannotReachTheBackendKeepsItsChangesForTheNext) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    SpendGems(4);
    const int gems = Gems();
    App::LocalGameServices::SetDown(true);
    EXPECT_FALSE(Upload());
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::StartsWith("[CloudSave] Data 1 couldn't be synced, reason: "
                                                                      "The backend cannot be reached")));
    EXPECT_THAT(Unsaved(), testing::Contains("_CRC"));
    App::LocalGameServices::SetDown(false);
    ASSERT_TRUE(Upload());
    EXPECT_THAT(Unsaved(), testing::IsEmpty());

    MoveSession(_first, _second);
    BootDevice(_second);
    EXPECT_EQ(Gems(), gems);
}

// What a player did with the backend away goes up without waiting for a change, at the next start, which signs in
// once the backend is back.
TEST_P(CloudSaveTest, ChangesMadeWithTheBackendAwayGoUpOnceSignedIn) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    App::LocalGameServices::SetDown(true);
    SpendGems(4);
    BonusSpeed()->SetValue(7.5f, Korrin::DirtyFlag::OnEndOfFrame);
    Play().RunFrames(2);
    const int gems = Gems();
    QuitDevice();

    LaunchDevice(_first);
    ASSERT_TRUE(RunUntilAnswered([] { return App::GameState::Shows("Ok"); })) << "the sign-in's error window";
    App::LocalGameServices::SetDown(false);
    Play().Tap("Ok");
    WaitForMenuOnline();
    EXPECT_TRUE(RunUntilAnswered([&] { return Authentication().IsSignedIn() && Unsaved().empty(); }))
        << "the start that signs in uploads them";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CloudGems(), gems);
    EXPECT_THAT(TakeErrors(), testing::Each(SignInFailure()));

    MoveSession(_first, _second);
    BootDevice(_second);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(BonusSpeed()->GetValue(), 7.5f);
}

// The game goes to the background with a change that no trigger has sent yet: it goes up then.
TEST_P(CloudSaveTest, GoingToTheBackgroundUploadsWhatWaits) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    BonusSpeed()->SetValue(3.5f, Korrin::DirtyFlag::OnEndOfFrame);
    Play().RunFrames(2);
    ASSERT_THAT(Unsaved(), testing::Contains("bonusSpeedSeconds"));
    Play().Background();
    Play().Foreground();
    EXPECT_TRUE(RunUntilAnswered([&] { return Unsaved().empty() && !Cloud().IsUploading(); }));
    EXPECT_EQ(Korrin::ICloudSaveData::ValueText(CloudCopy("bonusSpeedSeconds").Value), "3.5");
}

// A kill while an upload was under way leaves its answer unheard. When the cloud holds that upload (its version is
// the one after the upload's base, and it holds what the upload sent), a change made here after its data was gathered
// is newer than the cloud's copy, though the backend wrote that copy later: the next start keeps the change and uploads
// it. A copy that another device wrote on top, or in the upload's place (the upload refused), is not that upload's:
// the two copies are merged as any two devices' are: the other device's purchase stays, and the spend here is spent
// from it.
TEST_P(CloudSaveTest, AChangeMadeWhileAnUploadWentUnansweredIsKept) {
    enum class Cloud_ { HoldsTheUpload, HoldsTheUploadClockAhead, OtherDeviceOnTop, OtherDeviceInItsPlace };
    for (const Cloud_ cloud : {Cloud_::HoldsTheUpload, Cloud_::HoldsTheUploadClockAhead, Cloud_::OtherDeviceOnTop,
                               Cloud_::OtherDeviceInItsPlace}) {
        SCOPED_TRACE(cloud == Cloud_::HoldsTheUpload             ? "the cloud holds the upload"
                     : cloud == Cloud_::HoldsTheUploadClockAhead ? "the cloud holds it, this phone's clock ahead"
                     : cloud == Cloud_::OtherDeviceOnTop         ? "another device wrote on top"
                                                                 : "another device wrote in the upload's place");
        // A phone's clock may stand ahead of the backend's: the upload began, by it, after the backend wrote it.
        const TimeSpan ahead = TimeSpan::FromHours(cloud == Cloud_::HoldsTheUploadClockAhead ? 1 : 0);
        Engine::ScratchFolder device;
        BootDevice(device);
        ASSERT_TRUE(Upload());
        const Korrin::CloudItem uploaded = CloudCopy("_CRC");
        const int gems = Gems();
        // The upload is noted on the disk as the game notes it before its request leaves.
        Cloud().Metadata()->BeginUpload(
            {{"_CRC",
              {Clock::UtcNow() + ahead, uploaded.WriteLock, Korrin::UnansweredUpload::DigestOf(uploaded.Value)}}});
        Clock::Skip(TimeSpan::FromSeconds(1));
        SpendGems(6);
        const int changed = Gems();
        Clock::Skip(TimeSpan::FromSeconds(1));
        // What the backend writes, after the change here, and an answer that never arrives.
        const auto write = [&](const Json& value, const std::string& lock) {
            OrderedMap<std::string, Json> items;
            items.emplace("_CRC", value);
            const auto save = Korrin::IGameServicesSdk::Installed()->SaveItems(std::move(items),
                                                                               Korrin::CloudWriteLocks{{"_CRC", lock}});
            EXPECT_TRUE(RunUntilAnswered([&] { return save.IsDone(); }));
            return save.Result().at(0).WriteLock;
        };
        Json otherDevices = uploaded.Value;
        otherDevices.Find("Paid")->Append(Json("other-phone-1"));
        otherDevices.Find("Global")->Find("Pockets")->Find(GemsId())->Set("V", Json(gems + 100));
        if (cloud == Cloud_::OtherDeviceInItsPlace) {
            write(otherDevices, uploaded.WriteLock);
        } else {
            const std::string upload = write(uploaded.Value, uploaded.WriteLock);
            if (cloud == Cloud_::OtherDeviceOnTop) write(uploaded.Value, upload);
        }
        QuitDevice();

        BootDevice(device);
        ASSERT_TRUE(Cloud().HasDownloadedServerData());
        // Merged or not, the spend here is spent once from the cloud's copy.
        const int expected = cloud == Cloud_::OtherDeviceInItsPlace ? changed + 100 : changed;
        EXPECT_EQ(Gems(), expected);
        ASSERT_TRUE(Settle());
        EXPECT_THAT(Cloud().Metadata()->UnansweredUploads(), testing::IsEmpty()) << "a start decides each once";
        if (cloud == Cloud_::OtherDeviceInItsPlace) {
            EXPECT_TRUE(RunUntilAnswered([&] { return Unsaved().empty() && !Cloud().IsUploading(); }));
            EXPECT_THAT(CloudPaid(), testing::Contains("other-phone-1"));
            EXPECT_EQ(CloudGems(), changed + 100);
        }
        QuitDevice();
    }
}

// A gem pack bought in a run whose clock stands behind the last upload's (a phone's clock set back, or another run's
// clock started behind), and the game killed as the pack's upload was leaving: the purchase is on the disk and never
// reached the cloud. The next start takes the change for newer than that upload whatever the clock said, and sends it.
TEST_P(CloudSaveTest, AChangeInARunWhoseClockStoodBehindTheLastUploadStillGoesUp) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    QuitDevice();
    _clock = *_clock - TimeSpan::FromHours(1);
    BootDevice(_first);
    ASSERT_TRUE(Settle());
    App::LocalGameServices::SetDown(true);
    BuyGems("behind-the-clock-1", 100);
    const int gems = Gems();
    QuitDevice();
    // The backend is back for the next start, as it was all along for a kill.
    std::filesystem::remove(_first.Path() / App::LocalGameServices::FILE_NAME);

    BootDevice(_first);
    ASSERT_TRUE(Cloud().HasDownloadedServerData());
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(RunUntilAnswered([&] { return Unsaved().empty() && !Cloud().IsUploading(); }));
    EXPECT_EQ(CloudGems(), gems);
    EXPECT_THAT(CloudPaid(), testing::Contains("behind-the-clock-1"));
}

// The player deletes the account on one phone. The other still holds a session of it: at its next start the backend
// refuses that session, and the phone says so, makes no new player of the progress it holds and uploads nothing, start
// after start, until the player starts again by deleting its saves; that start is a new player's.
TEST_P(CloudSaveTest, AnAccountDeletedOnOnePhoneIsNotMadeAgainByTheOther) {
    BootDevice(_first);
    SpendGems(10);
    ASSERT_TRUE(Upload());
    const int gems = Gems();
    const std::string player = Authentication().PlayerId();
    MoveSession(_first, _second);
    BootDevice(_second);
    ASSERT_EQ(Authentication().PlayerId(), player);
    ASSERT_TRUE(Answer(Authentication().DeleteAccountWithData()));
    QuitDevice();

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that the backend refuses" : "a later start");
        BootDevice(_first);
        Play().WaitForText("deleted on another device");
        EXPECT_EQ(Authentication().SignInState(), "account-deleted");
        EXPECT_TRUE(Authentication().PlayerId().empty()) << "no new player";
        EXPECT_EQ(Gems(), gems - 3 * start) << "the progress on this phone stays";
        SpendGems(3);
        EXPECT_FALSE(Upload());
        Play().Background();
        Play().Foreground();
        Play().Wait(2);
        EXPECT_FALSE(Authentication().IsSignedIn());
        EXPECT_THAT(Unsaved(), testing::Contains("_CRC")) << "nothing went up";
        QuitDevice();
    }

    // Starting again on purpose.
    BootDevice(_first);
    Play().Tap("Settings");
    Play().WaitFor("Account");
    Play().Tap("Account");
    Play().WaitFor("DeleteSaves");
    Play().Tap("DeleteSaves");
    Play().WaitFor("Yes");
    Play().Tap("Yes");
    Play().WaitForText("closes now");
    QuitDevice();
    BootDevice(_first);
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_NE(Authentication().PlayerId(), player);
    EXPECT_EQ(Gems(), gems + 10) << "a new player's saves";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CloudGems(), Gems());
}

// The other phone deletes the account while this one plays: this one's next upload is refused, and it says so at once,
// and signs in no more.
TEST_P(CloudSaveTest, APhoneThatPlaysOnWhileTheAccountIsDeletedElsewhereIsToldAtItsNextUpload) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    const std::string player = Authentication().PlayerId();
    const std::string token = Engine::Json::Parse(*Files::Read(
        Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME))["sessionToken"]
                                  .AsString();
    // The other phone's deletion, as the backend sees it: every session of the player goes.
    const Task<HttpResponse> deletion = Http::Send({.Method = "DELETE",
                                                    .Url = _server.Address + "/v1/players/" + player,
                                                    .Headers = {{"Authorization", "Bearer " + token}}});
    ASSERT_TRUE(RunUntilAnswered([&] { return deletion.IsDone(); }));
    ASSERT_TRUE(deletion.Result().Succeeded());

    SpendGems(4);
    EXPECT_FALSE(Upload());
    Play().WaitForText("deleted on another device");
    EXPECT_EQ(Authentication().SignInState(), "account-deleted");
    EXPECT_THAT(Unsaved(), testing::Contains("_CRC"));
    RestartOnline();
    EXPECT_EQ(Authentication().SignInState(), "account-deleted") << "the word stays with the phone";
}

// The framework's custom-id helper against the real backend, with an account that the operator's command made:
// it creates a player under the custom id and resumes it, is refused under signInOnly for an id that nobody holds,
// and links an id to the player whom the game signed in.
TEST_P(OnlineTest, TheCustomIdHelperSignsInCreatesAndLinksAgainstTheBackend) {
    BackendProcess server(GetParam(), {"--token-key", "test-token-key"});
    const auto [keyId, secret] = server.AddServiceAccount();
    App::LocalGameServices::SetAddress(server.Address);
    BootOnline();
    const std::string player = Authentication().PlayerId();
    ASSERT_FALSE(player.empty());
    const std::string session = Engine::Json::Parse(*Files::Read(
        Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME))["sessionToken"]
                                    .AsString();

    const Korrin::ServiceAccountData account(keyId, secret);
    const Korrin::ServiceAccountEndpoints endpoints{server.Address, server.Address, "lanternkeep"};
    auto signIn = [&](const std::string& id, bool signInOnly, std::optional<std::string> link = {}) {
        const Task<std::optional<Korrin::AuthenticationTokens>> task =
            Korrin::AuthenticationUtility::SignInWithCustomID(account, endpoints, id, signInOnly, std::move(link));
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsDone(); }));
        return task.IsDone() ? task.Result() : std::nullopt;
    };

    EXPECT_FALSE(signIn("hero-1", true));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Custom ID authentication failed: HTTP status 404")));

    const std::optional<Korrin::AuthenticationTokens> created = signIn("hero-1", false);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->userId.size(), 32u);
    EXPECT_NE(created->userId, player);
    EXPECT_FALSE(created->idToken.empty());
    const std::optional<Korrin::AuthenticationTokens> resumed = signIn("hero-1", true);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->userId, created->userId);
    EXPECT_NE(resumed->sessionToken, created->sessionToken);

    // The answer's session serves the player's own calls.
    const Task<HttpResponse> info = Http::Send({.Url = server.Address + "/v1/players/" + created->userId,
                                                .Headers = {{"Authorization", "Bearer " + created->sessionToken}}});
    ASSERT_TRUE(RunUntilAnswered([&] { return info.IsDone(); }));
    EXPECT_EQ(info.Result().StatusCode, 200);
    EXPECT_THAT(info.Result().Body, testing::HasSubstr(R"("externalId":"hero-1")"));

    const std::optional<Korrin::AuthenticationTokens> linked = signIn("hero-2", false, session);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->userId, player);
    EXPECT_FALSE(signIn("hero-1", false, session)) << "the id belongs to another player";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("HTTP status 409")));
}

// The client speaks the backend's versions: a save answers each item's new version, a save based on it goes through,
// and one based on an older version is refused whole, naming the key and the version it is now at.
TEST_P(CloudSaveTest, ASaveIsBasedOnTheVersionThatTheLastAnswerGave) {
    BootDevice(_first);
    auto& sdk = *Korrin::IGameServicesSdk::Installed();
    const auto save = [&](const std::string& lock) {
        OrderedMap<std::string, Json> items;
        items.emplace("probe", Json(lock));
        return sdk.SaveItems(std::move(items), Korrin::CloudWriteLocks{{"probe", lock}});
    };
    const auto first = save("0");
    ASSERT_TRUE(RunUntilAnswered([&] { return first.IsDone(); }));
    ASSERT_EQ(first.Result().size(), 1u);
    const std::string version = first.Result()[0].WriteLock;
    EXPECT_EQ(first.Result()[0].Key, "probe");
    EXPECT_EQ(version, CloudCopy("probe").WriteLock);

    const auto second = save(version);
    ASSERT_TRUE(RunUntilAnswered([&] { return second.IsDone(); }));
    ASSERT_NO_THROW(second.Result());
    const std::string now = CloudCopy("probe").WriteLock;
    EXPECT_NE(now, version);

    const Task<GameServicesResponse<std::vector<Korrin::CloudItemKey>>> stale =
        Cloud().SaveDataToCloud({{"probe", Json("stale")}}, {{"probe", version}});
    ASSERT_TRUE(RunUntilAnswered([&] { return stale.IsDone(); }));
    EXPECT_EQ(stale.Result().ErrorCode, BackendErrors::WRITE_CONFLICT.Code);
    const std::vector<Korrin::CloudItemKey> conflicts = Korrin::ICloudSaveData::Conflicts(stale.Result());
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].Key, "probe");
    EXPECT_EQ(conflicts[0].WriteLock, now);
    EXPECT_EQ(Korrin::ICloudSaveData::ValueText(CloudCopy("probe").Value), version) << "a refused save writes nothing";
}

// The other phone bought gems while this one ran on an older copy of the wallets and spent some. The spending is
// spent from the cloud's copy, and the purchase is there once: in the cloud, here, and on an install that starts from
// the cloud.
TEST_P(CloudSaveTest, AWriteOverANewerCopyKeepsTheOtherPhonesPurchase) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    const int before = Gems();
    OtherPhoneWritesWallets(200, "other-phone-1");
    SpendGems(10);
    ASSERT_TRUE(Upload()) << "a write based on the older copy reads the newer one and goes up over it";
    EXPECT_EQ(CloudGems(), before + 190);
    WaitForTheMergedStart();
    EXPECT_EQ(Gems(), before + 190);
    EXPECT_THAT(CloudPaid(), testing::ElementsAre("other-phone-1"));

    SpendGems(1);
    ASSERT_TRUE(Upload()) << "the version that the last upload was answered with is the one the next is based on";
    EXPECT_EQ(CloudGems(), before + 189) << "the purchase is paid once";

    MoveSession(_first, _second);
    BootDevice(_second);
    EXPECT_EQ(Gems(), before + 189);
}

// The other phone's copy is kept, and what this phone did since goes into it and up, once: its own purchase and its
// spending, with the player told what came from the other phone.
TEST_P(CloudSaveTest, ANewerCopyFromTheOtherPhoneKeepsThisPhonesPurchase) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    const int before = Gems();
    BuyGems("this-phone-1", 50);
    SpendGems(5);
    OtherPhoneWritesWallets(-30);
    ASSERT_TRUE(Upload());
    EXPECT_EQ(CloudGems(), before - 30 + 50 - 5);
    EXPECT_THAT(CloudPaid(), testing::ElementsAre("this-phone-1"));
    WaitForTheMergedStart();
    EXPECT_EQ(Gems(), before - 30 + 50 - 5);
}

/// The two phones of one player, both real installs against the backend, in the order the cases need: the first
/// uploads, the second takes that copy and does `offline` with the backend away, the first then does `meanwhile` on
/// the cloud's copy and uploads, and the second comes back, its start bringing the two copies together. The first
/// phone's balances and levels just before the merge are noted.
class TwoPhonesTest : public CloudSaveTest {
public:
    struct Holdings {
        int Coins = 0, Gems = 0, TowerLevel = 0;
    };

    /// The third install quits before its folder goes.
    ~TwoPhonesTest() override { Quit(); }

    void Play(const std::function<void()>& before, const std::function<void()>& offline,
              const std::function<void()>& meanwhile, std::string_view told = "from your other device is here too") {
        BootDevice(_first);
        before();
        ASSERT_TRUE(Upload());
        MoveSession(_first, _second);
        BootDevice(_second);
        ASSERT_TRUE(Settle());
        App::LocalGameServices::SetDown(true);
        offline();
        Game().RunFrames(2);
        // The phone quits before the backend is back, with all of it still to go up.
        App::LocalGameServices::SetDown(false);
        Cloud().StopTracking();
        MoveSession(_second, _first);
        TakeWarnings();
        BootDevice(_first);
        meanwhile();
        ASSERT_TRUE(Upload());
        _onFirst = {Balance("Coins"), Balance("Gems"), TowerLevel()};
        MoveSession(_first, _second);
        BootDevice(_second, told);
        ASSERT_TRUE(Settle());
        TakeWarnings();
    }
    /// Boots past the windows that a start days later opens (a reward, an offer), which have nothing to do here.
    void BootDevice(const Engine::ScratchFolder& device, std::string_view told = {}) {
        Launch({.SaveDirectory = device.Path(), .BeforeLaunch = [this] {
                    if (_clock) Clock::UseVirtual(*_clock);
                }});
        EXPECT_TRUE(RunUntilAnswered([] {
            const Json screen = App::GameState::Field("screen");
            return screen.IsString() && screen.AsString() == "MainMenu";
        }));
        if (!told.empty()) Game().WaitForText(std::string(told));
        Game().RunFrames(30);
        if (const auto windows = Korrin::AGame::TryGetService<Korrin::WindowManager>())
            windows->CloseAllWindowsImmediately();
        WaitForMenu();
    }
    /// A third install, which starts from the cloud, finds what the second holds.
    void ExpectAThirdInstallToAgree() {
        const Holdings here = {Balance("Coins"), Balance("Gems"), TowerLevel()};
        MoveSession(_second, _third);
        BootDevice(_third);
        EXPECT_EQ(Balance("Coins"), here.Coins);
        EXPECT_EQ(Balance("Gems"), here.Gems);
        EXPECT_EQ(TowerLevel(), here.TowerLevel);
    }

    App::GameDriver& Game() { return CloudSaveTest::Play(); }
    static int Balance(const std::string& currency) { return App::GameState::Field("wallet")[currency].AsInt(); }
    static Ref<Korrin::ABaseCurrencyDefinition> Currency(const std::string& name) {
        return Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/" + name);
    }
    void Earn(const std::string& currency, int amount) {
        Korrin::AGame::Service<Korrin::ICurrencyManager>()->AddCurrency({Currency(currency), double(amount)});
        Game().RunFrames(2);
    }
    static ARedadDefinition<>& Tower() { return *LoadoutManager::UnlockedTowers().front(); }
    static int TowerLevel() { return Tower().CurrentLoadoutLevel(); }
    /// Buys the first tower's next level with its price, its cards given; answers what it cost in coins.
    int UpgradeTower() {
        ARedadDefinition<>& tower = Tower();
        const auto [price, materials] = tower.GetNextUpgradePrice();
        tower.SetMaterialCount(tower.MaterialCount() + materials.Value());
        Korrin::AGame::Service<LoadoutManager>()->UpgradeRedad(tower);
        Game().RunFrames(2);
        return price.Value();
    }
    static VipManager& Vip() { return *Korrin::AGame::Service<VipManager>(); }
    static TalentManager& Talents() { return *Korrin::AGame::Service<TalentManager>(); }
    /// Buys the next talent level as the talents screen does: its price, then the level; answers what it cost.
    int UpgradeTalent() {
        const Korrin::CurrencyAmount price = Talents().GetCurrentPrice();
        EXPECT_TRUE(Korrin::AGame::Service<Korrin::ICurrencyManager>()->TrySpendCurrency(price));
        EXPECT_TRUE(Talents().UpgradeTalents());
        Game().RunFrames(2);
        return price.Value();
    }
    static SocketedEquipmentManager& Equipment() { return *Korrin::AGame::Service<SocketedEquipmentManager>(); }
    static EquipmentItemInstance& Item() { return *Equipment().SaveData().GetAllEquipmentInstances().front(); }
    /// Levels the first item up with its price, which is given first.
    void LevelUpItem() {
        for (const Korrin::CurrencyAmount& price : Equipment().GetLevelUpPricing(Item()))
            Korrin::AGame::Service<Korrin::ICurrencyManager>()->AddCurrency(price);
        SocketedEquipmentManager::Prices paid;
        EXPECT_TRUE(Equipment().TryLevelUp(Item(), paid));
        Game().RunFrames(2);
    }
    static UpgradingModule& Upgrading(const std::string& building) {
        return *Assets::Load<BuildingDefinition>("Base/Buildings/" + building)->TryGetBuildingModule<UpgradingModule>();
    }
    /// Pays for the building's next level and, unless `finish` is false, waits for it to be built.
    void UpgradeBuilding(const std::string& building, bool finish = true) {
        EXPECT_TRUE(Upgrading(building).TryStartUpgrade(true)) << building;
        Game().RunFrames(2);
        if (!finish) return;
        Clock::Skip(TimeSpan::FromHours(3));
        Game().Wait(1);
        EXPECT_FALSE(Upgrading(building).IsUpgradeInProgress()) << building;
    }
    /// Buys an offer priced in gems, as its button does.
    void BuyWithGems(const Ref<Korrin::IBaseOffer>& offer) {
        ASSERT_TRUE(offer);
        Weak<Korrin::AOfferHandler<>> handler;
        for (const Weak<Korrin::AOfferHandler<>>& each :
             Korrin::AGame::Service<Korrin::OfferManager>()->OfferHandlers()) {
            if (!handler && each && each->IsCompatibleWith(offer.Get())) handler = each;
        }
        ASSERT_TRUE(handler);
        bool bought = false;
        const auto receiver = New<Object>();
        handler->TryPurchaseOffer(offer, nullptr,
                                  Korrin::PurchaseCallback(receiver, [&](const Ref<Korrin::PurchaseContext>& context) {
                                      bought = !context->HasFailed();
                                  }));
        Game().RunFrames(2);
        EXPECT_TRUE(bought) << offer->OfferID();
    }
    static Ref<Korrin::IBaseOffer> HallSkinOffer() {
        return Assets::Load<BuildingSkinOfferProvider>("Base/Skins/EmberHallOffer")->BaseDefinition();
    }
    static Ref<Korrin::IBaseOffer> HeroOffer() {
        return Assets::Load<HeroSkinOfferProvider>("Equipment/Heroes/EmberOffer")->BaseDefinition();
    }
    static bool OwnsTheHallSkin() {
        const auto skin = Assets::Load<ABaseSkinDefinition>("Base/Skins/EmberHall");
        return Korrin::AGame::Service<BuildingSkinManager>()->TryGetModuleForSkin(*skin)->IsSkinUnlocked(skin.Get());
    }
    static bool OwnsTheHero() { return Assets::Load<HeroDefinition>("Equipment/Heroes/Ember")->IsUnlocked(); }
    /// Today's daily quest at that place, done and claimed; answers what it paid.
    Holdings ClaimDailyQuest(size_t place) {
        const auto& quests = Assets::Load<AQuestCategoryDefinition>("Quests/Daily/Category")->GetCurrentQuests();
        EXPECT_GT(quests.size(), place);
        auto* quest = Cast<IBaseQuestInstance>(quests.at(place).Get());
        const Holdings before = {Balance("Coins"), Balance("Gems")};
        quest->SetQuestComplete();
        quest->ClaimQuestRewards(nullptr);
        Game().RunFrames(2);
        EXPECT_TRUE(quest->Quest().IsClaimed());
        return {Balance("Coins") - before.Coins, Balance("Gems") - before.Gems};
    }
    static bool DailyQuestClaimed(size_t place) {
        return Assets::Load<AQuestCategoryDefinition>("Quests/Daily/Category")
            ->GetCurrentQuests()
            .at(place)
            ->IsClaimed();
    }
    /// The first day's basic prize of the week's daily rewards; answers the coins that it paid.
    int ClaimTheFirstDailyReward() {
        const int before = Balance("Coins");
        Ref<Korrin::IRewardInstance> reward;
        Ref<Korrin::ClaimResultContext> context;
        EXPECT_TRUE(Korrin::AGame::Service<DailyRewardsManager>()->TryClaimBasicReward(0, reward, context));
        Game().RunFrames(2);
        return Balance("Coins") - before;
    }
    /// The second day's prizes, paid for with gems as a missed day is.
    void BuyBackTheSecondDay() {
        const Korrin::CurrencyAmount price = {Currency("Gems"), 10};
        ASSERT_TRUE(Korrin::AGame::Service<Korrin::ICurrencyManager>()->TrySpendCurrency(price));
        EXPECT_TRUE(Korrin::AGame::Service<DailyRewardsManager>()->TryClaimRewards(1, price));
        Game().RunFrames(2);
    }
    /// A run's worth of progress, so that the first phone's copy is the one kept.
    void PlayMore() {
        Assets::Load<Korrin::PersistentIntVariable>("Saves/Battle/GamesPlayed")->SetValue(40);
        Game().RunFrames(2);
    }

    /// The first phone buys the basic membership; four days on, the offline phone claims them, and the other too
    /// when `bothClaim`.
    void ClaimFourDays(bool bothClaim) {
        int coins = 0;
        int gems = 0;
        Play(
            [&] {
                auto& currencies = *Korrin::AGame::Service<Korrin::ICurrencyManager>();
                currencies.BeginPurchasePay("basic-1");
                ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
                currencies.RecordPurchasePaid("basic-1");
                Game().RunFrames(2);
            },
            [&] {
                Clock::Skip(TimeSpan::FromDays(4));
                Game().RunFrames(2);
                ASSERT_GE(Vip().GetDaysUnclaimed(VipType::Basic), 4);
                coins = Balance("Coins");
                gems = Balance("Gems");
                ASSERT_TRUE(Vip().TryClaimDailyReward(VipType::Basic));
                Game().RunFrames(2);
                coins = Balance("Coins") - coins;
                gems = Balance("Gems") - gems;
            },
            [&] {
                if (bothClaim) {
                    ASSERT_GE(Vip().GetDaysUnclaimed(VipType::Basic), 4);
                    ASSERT_TRUE(Vip().TryClaimDailyReward(VipType::Basic));
                }
                Earn("Coins", 10);
            });
        ASSERT_GT(coins + gems, 0);
        EXPECT_EQ(Balance("Coins"), _onFirst.Coins + (bothClaim ? 0 : coins));
        EXPECT_EQ(Balance("Gems"), _onFirst.Gems + (bothClaim ? 0 : gems));
        EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Basic), 0);
        ExpectAThirdInstallToAgree();
    }

    Holdings _onFirst;
    Engine::ScratchFolder _third;
};

// What a phone spent offline is spent from the other phone's balances, and the tower levels that it bought stay
// bought, on top of the other phone's; a third install finds the same.
TEST_P(TwoPhonesTest, WhatAPhoneSpentOfflineIsSpentAndWhatItBoughtStaysBought) {
    int spent = 0;
    int levels = 0;
    Play([&] { Earn("Coins", 5000); },
         [&] {
             levels = TowerLevel();
             for (int i = 0; i < 3; ++i) spent += UpgradeTower();
             SpendGems(20);
             levels = TowerLevel() - levels;
         },
         [&] { Earn("Coins", 1200); });
    ASSERT_EQ(levels, 3);
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins - spent);
    EXPECT_EQ(Balance("Gems"), _onFirst.Gems - 20);
    EXPECT_EQ(TowerLevel(), _onFirst.TowerLevel + 3);
    EXPECT_EQ(CloudCopy("_CRC").Value["Global"]["Pockets"][Currency("Coins")->SaveID()]["V"].AsInt(),
              _onFirst.Coins - spent);
    ExpectAThirdInstallToAgree();
}

// A week offline: what the phone earned meanwhile comes in on top of what the other phone, which played more, earned,
// and the player is told what came from the other phone.
TEST_P(TwoPhonesTest, AWeekOfflineKeepsItsEarningsAndIsToldWhatCameFromTheOtherPhone) {
    Play([] {},
         [&] {
             Clock::Skip(TimeSpan::FromDays(7));
             Earn("Coins", 2830);
             Earn("Gems", 40);
         },
         [&] {
             Earn("Coins", 1100);
             Assets::Load<Korrin::PersistentIntVariable>("Saves/Battle/GamesPlayed")->SetValue(40);
             Game().RunFrames(2);
         },
         "is here too: +1100 Coins");
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins + 2830);
    EXPECT_EQ(Balance("Gems"), _onFirst.Gems + 40);
    ExpectAThirdInstallToAgree();
}

// A membership's days claimed on the phone that was offline are paid there and not owed any more; the same days
// claimed on both phones are paid once.
TEST_P(TwoPhonesTest, AMembershipsDaysArePaidOnceWhicheverPhoneClaimedThem) {
    ClaimFourDays(false);
}

TEST_P(TwoPhonesTest, AMembershipsDaysClaimedOnBothPhonesArePaidOnce) {
    ClaimFourDays(true);
}

// Talent levels bought on the phone that played less are kept on top of the other phone's, each paid once: the
// talents screen's levels, as a tower's.
TEST_P(TwoPhonesTest, TalentLevelsBoughtOnEitherPhoneAreAllKept) {
    int spent = 0;
    int levels = 0;
    Play([&] { Earn("Coins", 20000); },
         [&] {
             spent = UpgradeTalent() + UpgradeTalent();
             levels = Talents().TotalLevel();
         },
         [&] {
             UpgradeTalent();
             PlayMore();
         });
    ASSERT_EQ(levels, 2);
    EXPECT_EQ(Talents().TotalLevel(), 3);
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins - spent);
    const int here = Talents().TotalLevel();
    MoveSession(_second, _third);
    BootDevice(_third);
    EXPECT_EQ(Talents().TotalLevel(), here);
}

// An item's levels bought on both phones add up, as both were paid for.
TEST_P(TwoPhonesTest, EquipmentLevelsBoughtOnBothPhonesAddUp) {
    int base = 0;
    Play([&] { base = Item().Level(); },
         [&] {
             LevelUpItem();
             LevelUpItem();
         },
         [&] {
             LevelUpItem();
             PlayMore();
         });
    EXPECT_EQ(Item().Level(), base + 3);
    MoveSession(_second, _third);
    BootDevice(_third);
    EXPECT_EQ(Item().Level(), base + 3);
}

// A building's level bought on the phone that played less is kept, also one still being built; the same level bought
// on both phones is one level, paid once.
TEST_P(TwoPhonesTest, ABuildingsLevelBoughtOnEitherPhoneIsKeptAndTheSameLevelIsPaidOnce) {
    int wall = 0;
    int hall = 0;
    Play(
        [&] {
            Earn("Coins", 10000);
            Korrin::AGame::Service<WorldManager>()->SetHighestStageIndexCompleted(5);
            Game().RunFrames(2);
            wall = Upgrading("Wall").CurrentLevel();
            hall = Upgrading("Hall").CurrentLevel();
        },
        [&] {
            UpgradeBuilding("Hall");
            UpgradeBuilding("Wall", false);
        },
        [&] {
            UpgradeBuilding("Hall");
            PlayMore();
        });
    ASSERT_GT(wall, 0);
    EXPECT_EQ(Upgrading("Hall").CurrentLevel(), hall + 1);
    EXPECT_EQ(Upgrading("Wall").CurrentLevel() + int(Upgrading("Wall").IsUpgradeInProgress()), wall + 1);
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins - 600) << "the wall's level is paid, the hall's once";
    MoveSession(_second, _third);
    BootDevice(_third);
    EXPECT_EQ(Upgrading("Hall").CurrentLevel(), hall + 1);
    EXPECT_EQ(Upgrading("Wall").CurrentLevel() + int(Upgrading("Wall").IsUpgradeInProgress()), wall + 1);
}

// A skin bought with gems on the phone that played less stays bought and paid; a hero bought on both phones is had
// once and paid once.
TEST_P(TwoPhonesTest, ASkinAndAHeroBoughtWithGemsStayBoughtAndWhatBothBoughtIsPaidOnce) {
    Play([&] { Earn("Gems", 500); },
         [&] {
             BuyWithGems(HallSkinOffer());
             BuyWithGems(HeroOffer());
         },
         [&] {
             BuyWithGems(HeroOffer());
             PlayMore();
         });
    EXPECT_TRUE(OwnsTheHallSkin());
    EXPECT_TRUE(OwnsTheHero());
    EXPECT_EQ(Balance("Gems"), _onFirst.Gems - 60) << "the skin is paid, and the hero once, on the other phone";
    const int gems = Balance("Gems");
    MoveSession(_second, _third);
    BootDevice(_third);
    EXPECT_TRUE(OwnsTheHallSkin());
    EXPECT_TRUE(OwnsTheHero());
    EXPECT_EQ(Balance("Gems"), gems);
}

// A quest claimed on the phone that played less keeps its pay, a quest claimed on both phones is paid once, and
// neither can be claimed again.
TEST_P(TwoPhonesTest, AQuestClaimedOnEitherPhoneKeepsItsPayOnceAndStaysClaimed) {
    Holdings onBoth, onThisOnly;
    Play([] {},
         [&] {
             onBoth = ClaimDailyQuest(0);
             onThisOnly = ClaimDailyQuest(1);
         },
         [&] {
             ClaimDailyQuest(0);
             PlayMore();
         });
    ASSERT_GT(onThisOnly.Coins + onThisOnly.Gems, 0);
    ASSERT_GT(onBoth.Coins + onBoth.Gems, 0);
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins + onThisOnly.Coins);
    EXPECT_EQ(Balance("Gems"), _onFirst.Gems + onThisOnly.Gems);
    EXPECT_TRUE(DailyQuestClaimed(0));
    EXPECT_TRUE(DailyQuestClaimed(1)) << "its claim does not come back";
    const int coins = Balance("Coins");
    MoveSession(_second, _third);
    BootDevice(_third);
    EXPECT_EQ(Balance("Coins"), coins);
    EXPECT_TRUE(DailyQuestClaimed(1));
}

// A day of the daily rewards claimed on both phones is paid once, and a missed day bought back on both is paid for
// once.
TEST_P(TwoPhonesTest, ADailyRewardClaimedOnBothPhonesIsPaidOnce) {
    int paid = 0;
    const auto both = [&] {
        paid = ClaimTheFirstDailyReward();
        BuyBackTheSecondDay();
    };
    Play([&] { Earn("Gems", 100); }, both,
         [&] {
             both();
             PlayMore();
         });
    ASSERT_GT(paid, 0);
    EXPECT_EQ(Balance("Coins"), _onFirst.Coins);
    EXPECT_EQ(Balance("Gems"), _onFirst.Gems);
    EXPECT_TRUE(Korrin::AGame::Service<DailyRewardsManager>()->IsBasicRewardClaimed(0));
    EXPECT_TRUE(Korrin::AGame::Service<DailyRewardsManager>()->IsBasicRewardClaimed(1));
}

// The player's other phone, its clock two days ahead and so in the pass's next week, plays and uploads: this phone,
// which bought the premium week with 1 d 16 h of it left, keeps that week to its end by its own clock, and counts down
// to its own next week. Once its own clock reaches the next week, that is the one that the other phone began.
TEST_P(TwoPhonesTest, AWeekPaidOnOnePhoneRunsToItsEndWhateverTheOtherPhonesClock) {
    const auto pass = [] { return Korrin::AGame::Service<DailyRewardsManager>(); };
    const auto weekLeft = [&] {
        const DateTime now = DailyRewardsManager::GetCurrentDateTime();
        return DailyRewardsManager::GetStartOfWeek(now.AddDays(DAYS_IN_PASS), pass()->FirstDayOfWeek()) - now;
    };
    BootDevice(_first);
    Clock::Skip(weekLeft() - TimeSpan::FromHours(40.5));
    Game().RunFrames(30);
    pass()->UnlockPremiumRewards();
    ASSERT_TRUE(pass()->TryClaimRewards(pass()->Today()));
    Game().RunFrames(2);
    ASSERT_TRUE(Upload());

    MoveSession(_first, _second);
    _clock = *_clock + TimeSpan::FromDays(2);
    BootDevice(_second);
    ASSERT_FALSE(pass()->PremiumUnlocked()) << "the other phone is in the next week";
    ASSERT_TRUE(pass()->TryClaimRewards(pass()->Today()));
    Earn("Coins", 300);
    ASSERT_TRUE(Upload());

    MoveSession(_second, _first);
    _clock = *_clock - TimeSpan::FromDays(2);
    BootDevice(_first);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(pass()->PremiumUnlocked());
    EXPECT_TRUE(pass()->IsBasicRewardClaimed(pass()->Today()));
    EXPECT_FALSE(pass()->HasUnclaimedReward(pass()->Today())) << "this phone's claim of today stays claimed";
    Game().Tap("Daily");
    Game().WaitFor("Close");
    Game().WaitForText("Premium unlocked");
    EXPECT_FALSE(App::GameState::Shows("BuyPremium")) << "the paid week is not for sale again";
    Game().WaitForText("1d 16h");

    // Two days on, this phone is in the week that the other began, and finds that phone's claim there.
    Clock::Skip(TimeSpan::FromDays(2));
    Game().RunFrames(30);
    EXPECT_FALSE(pass()->PremiumUnlocked());
    EXPECT_TRUE(pass()->IsBasicRewardClaimed(pass()->Today()));
}

// One item that the backend refuses for its size holds back none of the others, stays to be tried again, and the
// player hears of it once.
TEST_P(CloudSaveTest, AnItemTooLargeForTheCloudIsLeftOutAndTheRestGoUp) {
    BootDevice(_first);
    ASSERT_TRUE(Upload());
    const auto completed = Assets::Load<Korrin::PersistentStringListVariable>("Tutorials/Saves/Completed");
    const std::vector<std::string> kept = completed->List();
    completed->List().assign(30000, std::string(10, 'x'));
    completed->SetDirty(Korrin::DirtyFlag::OnEndOfFrame);
    SpendGems(7);
    const int gems = Gems();
    EXPECT_FALSE(Upload());
    EXPECT_EQ(CloudGems(), gems) << "the wallets went up beside the item that did not";
    EXPECT_THAT(Unsaved(), testing::ElementsAre(completed->SaveID()));
    Play().RunFrames(5);
    EXPECT_THAT(App::GameState::Field("texts").Dump(), testing::HasSubstr("could not be saved to the cloud"));

    completed->List() = kept;
    completed->SetDirty(Korrin::DirtyFlag::OnEndOfFrame);
    Play().RunFrames(2);
    ASSERT_TRUE(Upload());
    EXPECT_THAT(Unsaved(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, OnlineTest, testing::Values(BackendDatabase::Sqlite, BackendDatabase::Postgres),
                         BackendDatabaseName);
INSTANTIATE_TEST_SUITE_P(Stores, TwoPhonesTest, testing::Values(BackendDatabase::Sqlite, BackendDatabase::Postgres),
                         BackendDatabaseName);
INSTANTIATE_TEST_SUITE_P(Stores, CloudSaveTest, testing::Values(BackendDatabase::Sqlite, BackendDatabase::Postgres),
                         BackendDatabaseName);

}  // namespace
}  // namespace Entities
