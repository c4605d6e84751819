#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "App/StandIns/LocalGameServices.h"
#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Clock.h"
#include "Entities/GameTest.h"
#include "Entities/Online/BackendProcess.h"
#include "Korrin/ClientUpdates/ClientUpdateManager.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/GameServices/HttpGameServices.h"
#include "Korrin/RemoteConfig/RemoteConfigProvider.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The backend with its configuration hung: a real listening socket in front of it passes every connection through,
/// but for one that asks for `/v1/config`, which it takes and never answers.
class ConfigHungBackend {
public:
    explicit ConfigHungBackend(const std::string& backendAddress)
        : _backendPort(std::stoi(backendAddress.substr(backendAddress.rfind(':') + 1))) {
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(_listener, SOMAXCONN), 0);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        Address = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
        _acceptor = std::thread([this] { Accept(); });
    }
    ~ConfigHungBackend() {
        _stop = true;
        _acceptor.join();
        for (std::thread& thread : _served) thread.join();
        close(_listener);
    }

    std::string Address;
    std::atomic<int> HungRequests = 0;

private:
    static sockaddr_in Loopback(int port) {
        return {.sin_family = AF_INET,
                .sin_port = htons(static_cast<uint16_t>(port)),
                .sin_addr = {htonl(INADDR_LOOPBACK)}};
    }
    /// Whether there is something to read within a moment.
    static bool Readable(int socket) {
        pollfd waiting{socket, POLLIN};
        return poll(&waiting, 1, 20) > 0;
    }

    void Accept() {
        while (!_stop) {
            if (!Readable(_listener)) continue;
            const int client = accept(_listener, nullptr, nullptr);
            if (client >= 0) _served.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string head;
        char bytes[16384];
        while (!_stop && head.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(client)) continue;
            const ssize_t got = read(client, bytes, sizeof bytes);
            if (got <= 0) return void(close(client));
            head.append(bytes, got);
        }
        if (head.starts_with("GET /v1/config ")) {
            ++HungRequests;
            while (!_stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return void(close(client));
        }
        const int backend = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(_backendPort);
        if (connect(backend, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            send(backend, head.data(), head.size(), MSG_NOSIGNAL);
            // Both ways until either side closes.
            for (bool open = true; open && !_stop;) {
                pollfd both[] = {{client, POLLIN}, {backend, POLLIN}};
                if (poll(both, 2, 20) <= 0) continue;
                for (int side = 0; side < 2 && open; ++side) {
                    if (!both[side].revents) continue;
                    const ssize_t got = read(both[side].fd, bytes, sizeof bytes);
                    open = got > 0 && send(both[1 - side].fd, bytes, got, MSG_NOSIGNAL) == got;
                }
            }
        }
        close(backend);
        close(client);
    }

    const int _backendPort;
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
    std::atomic<bool> _stop = false;
    std::thread _acceptor;
    std::vector<std::thread> _served;  ///< Only the acceptor adds to it, and it has ended when the destructor joins.
};

class RemoteConfigTest : public GameTest {
public:
    ~RemoteConfigTest() override {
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
    bool OnMenu() {
        const Json screen = App::GameState::Field("screen");
        return screen.IsString() && screen.AsString() == "MainMenu";
    }
    /// The server raises the energy cap to 45, and a start on the menu has taken it.
    bool StartOnTheServersEnergyCap(BackendProcess& server) {
        server.SetConfig(R"({"energy": {"RegenMax": 45}})");
        App::LocalGameServices::SetAddress(server.Address);
        Launch();
        if (!RunUntilAnswered([&] { return OnMenu(); })) return false;
        WaitForMenu();
        return EnergyMax() == 45;
    }
    static int EnergyMax() { return Assets::Load<CurrencyDefinitionRegenInt>("Currencies/Energy")->RegenMax(); }
    static bool ShowsText(std::string_view part) {
        for (const std::string& text : App::GameState::VisibleTexts()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// The live team raises the energy cap on the server, and the next start shows it; a start that could not reach the
// server for its configuration, logged as an error, and signed in once it was back, plays on the authored cap.
TEST_F(RemoteConfigTest, ARemoteValueRetunesTheEnergyCapWithoutANewBuild) {
    BackendProcess server;
    ASSERT_TRUE(StartOnTheServersEnergyCap(server));
    EXPECT_TRUE(ShowsText("30/45"));

    App::LocalGameServices::SetDown(true);
    Play().Restart();
    ASSERT_TRUE(RunUntilAnswered([] { return App::GameState::Shows("Ok"); })) << "the sign-in's error window";
    App::LocalGameServices::SetDown(false);
    Play().Tap("Ok");
    ASSERT_TRUE(RunUntilAnswered([&] { return OnMenu(); }));
    WaitForMenu();
    EXPECT_EQ(EnergyMax(), 30);
    EXPECT_TRUE(ShowsText("30/30"));
    // A backend out of reach is the fault of that start, which says so at the level of a failure.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains("[RemoteConfig] Fetching from server has failed... Skipping activation."));
    EXPECT_THAT(errors, testing::Each(testing::AnyOf(HasSubstr("[Entities::QuonAuthenticationManager] "),
                                                     HasSubstr("[RemoteConfig] "))));

    App::LocalGameServices::SetAddress({});
    Restart();
    EXPECT_EQ(EnergyMax(), 30);
}

// A backend that takes the connection and never answers holds the start a few seconds of the game's clock, and the
// start plays on the configuration that the device kept from the last start that had one.
TEST_F(RemoteConfigTest, ABackendThatNeverAnswersHoldsTheStartAFewSecondsOnTheKeptConfiguration) {
    BackendProcess server;
    ASSERT_TRUE(StartOnTheServersEnergyCap(server));

    ConfigHungBackend hung(server.Address);
    App::LocalGameServices::SetAddress(hung.Address);
    const DateTime before = Clock::UtcNow();
    const auto realBefore = std::chrono::steady_clock::now();
    Play().Restart();
    ASSERT_TRUE(Play().RunUntil([&] { return OnMenu(); }, 60));
    const double seconds = (Clock::UtcNow() - before).TotalSeconds();
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realBefore).count();
    EXPECT_LE(seconds, RemoteConfigProvider::START_WAIT_SECONDS + 2) << "of the game's clock";
    EXPECT_LT(realSeconds, HttpGameServices::REQUEST_TIMEOUT_SECONDS) << "the start waited out a whole request";
    EXPECT_EQ(EnergyMax(), 45);
    EXPECT_TRUE(ShowsText("30/45"));
    EXPECT_GE(hung.HungRequests, 1);
    EXPECT_EQ(App::GameState::Field("backend")["signIn"].AsString(), "signed-in") << "the rest of the backend answers";
}

// The first start of a version takes nothing that an earlier version kept: with the backend silent it plays on the
// authored values, and the next start, the same version's, on the kept document.
TEST_F(RemoteConfigTest, TheFirstStartOfAVersionPlaysOnNoKeptConfiguration) {
    BackendProcess server;
    ConfigHungBackend hung(server.Address);
    App::LocalGameServices::SetAddress(hung.Address);
    App::GameDriverOptions options;
    options.BeforeLaunch = [] {
        Files::Write(Application::SaveDirectory() / RemoteConfigProvider::KEPT_FILE_NAME,
                     R"({"config": {"energy": {"RegenMax": 45}}, "updatedAt": 1})");
    };
    Launch(std::move(options));
    ASSERT_TRUE(RunUntilAnswered([&] { return OnMenu(); }));
    WaitForMenu();
    EXPECT_EQ(EnergyMax(), 30);

    Play().Restart();
    ASSERT_TRUE(Play().RunUntil([&] { return OnMenu(); }, 60));
    WaitForMenu();
    EXPECT_EQ(EnergyMax(), 45);
}

// Each key that docs/server.md lists reaches its asset under the members it names there, so that the live team's
// document changes the game and is never read into the wrong data or under names that nothing has.
TEST_F(RemoteConfigTest, EachDocumentedKeyReplacesItsAssetsMembers) {
    BackendProcess server;
    server.SetConfig(R"({
        "ad_placements": {"entries": [{"placement_id": "Interest_AfterLevel", "chance_to_show": 0.5}]},
        "monetization": {"cooldown_between_interstitials": 90},
        "daily_shop": {"DailyDealsRefreshTime": {"TimeSpan": "12:00:00"}},
        "rate_app": {"filtered_min_rating": 4, "cooldown": {"TimeSpan": "1.00:00:00"}},
        "shop": {"shopSections": [{"sectionName": "Coins", "isUnlocked": true}]},
        "news": {"News": []}})");
    App::LocalGameServices::SetAddress(server.Address);
    Launch();
    ASSERT_TRUE(RunUntilAnswered([&] { return OnMenu(); }));
    WaitForMenu();

    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const auto stored = [&](const std::string& asset) { return json.ToJson(Assets::Load<Asset>(asset)); };
    const Json placements = stored("Ads/Policy/Placements");
    ASSERT_EQ(placements["entries"].Items().size(), 1u) << "the whole list is replaced";
    EXPECT_EQ(placements["entries"].Items()[0]["chance_to_show"].AsDouble(), 0.5);
    EXPECT_EQ(stored("Ads/Policy/Config")["cooldown_between_interstitials"].AsDouble(), 90);
    EXPECT_EQ(stored("Shop/Deals/Config")["DailyDealsRefreshTime"]["TimeSpan"].AsString(), "12:00:00");
    const Json rating = stored("Rating/Config/Flow");
    EXPECT_EQ(rating["filtered_min_rating"].AsInt(), 4);
    EXPECT_EQ(rating["cooldown"]["TimeSpan"].AsString(), "1.00:00:00");
    EXPECT_EQ(stored("Shop/Sections/Config")["shopSections"].Items().at(0)["sectionName"].AsString(), "Coins");
    EXPECT_EQ(stored("News/Config")["News"].Items().size(), 0u);
    EXPECT_EQ(App::GameState::Field("news")["count"].AsInt(), 1) << "the welcome, which the news service holds";
}

// A required version above this build stops the start at the update window for good: it offers no Later, the back
// key does not close it, and Update opens the store without letting the player past.
TEST_F(RemoteConfigTest, ARequiredUpdateFromTheServerBlocksWithNoWayPastIt) {
    BackendProcess server;
    server.SetConfig(R"({"client_update": {"RequiredVer": {"Maj": 1, "Min": 2}}})");
    App::LocalGameServices::SetAddress(server.Address);
    std::vector<std::string> opened;
    Launch();
    const Ref<Object> listener = New<Object>();
    Device::UrlOpenedSignal().AddListener(listener.Get(), [&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(RunUntilAnswered([] { return App::GameState::Shows("Update"); }));
    EXPECT_FALSE(App::GameState::Shows("Later"));
    EXPECT_TRUE(ShowsText("v1.2.0"));

    Play().Back();
    Play().Wait(2);
    Play().Tap("Update");
    Play().Wait(10);
    EXPECT_TRUE(App::GameState::Shows("Update"));
    EXPECT_FALSE(OnMenu());
    EXPECT_THAT(opened, Contains(HasSubstr("https://")));
}

// A recommended version above this build asks once: either button lets the start go on to the menu, and Update opens
// the store first.
TEST_F(RemoteConfigTest, ARecommendedUpdateAsksOnceAndEitherButtonLetsTheStartGoOn) {
    for (const std::string button : {"Later", "Update"}) {
        AddContent("Updates", R"(assets:
  Rule: !ClientUpdateRule {RequiredVersion: {Major: 1}, RecommendedVersion: {Major: 9, Minor: 1}}
  StoreLink: !SimpleExternalLink {DefaultLink: "https://store.example/lanternkeep"}
  Popup: !WindowDefinition {TemplateReference: Updates/Window})");
        std::vector<std::string> opened;
        Launch();
        Ref<Object> listener = New<Object>();
        Device::UrlOpenedSignal().AddListener(listener.Get(), [&](const std::string& url) { opened.push_back(url); });
        Play().WaitFor("Later");
        EXPECT_TRUE(ShowsText("v9.1.0")) << button;
        EXPECT_FALSE(OnMenu()) << "the start waits for the answer";
        Play().Tap(button);
        WaitForMenu();
        EXPECT_FALSE(App::GameState::Shows("Later")) << button;
        EXPECT_EQ(opened, button == "Update" ? std::vector<std::string>{"https://store.example/lanternkeep"}
                                             : std::vector<std::string>{});
        EXPECT_THAT(TakeWarnings(), Contains("[Client Version Update] Recommended: 9.1.0.0"));
        listener = nullptr;
        Quit();
    }
}

// The developers' switch reads as on until someone turns it off, and the check at start-up ignores it.
TEST_F(RemoteConfigTest, TheVersionCheckSwitchIsOnUntilTurnedOffAndTheCheckIgnoresIt) {
    Preferences::Delete(ClientUpdateManager::DISABLE_VERSION_CHECK_PREFS_KEY);
    EXPECT_TRUE(ClientUpdateManager::DisableVersionCheck());
    ClientUpdateManager::SetDisableVersionCheck(false);
    EXPECT_EQ(Preferences::GetInt(ClientUpdateManager::DISABLE_VERSION_CHECK_PREFS_KEY, 7), 0);
    EXPECT_FALSE(ClientUpdateManager::DisableVersionCheck());
    ClientUpdateManager::SetDisableVersionCheck(true);
    EXPECT_EQ(Preferences::GetInt(ClientUpdateManager::DISABLE_VERSION_CHECK_PREFS_KEY), 1);

    AddContent("Updates", R"(assets:
  Rule: !ClientUpdateRule {RequiredVersion: {Major: 9}, RecommendedVersion: {Major: 9}}
  StoreLink: !SimpleExternalLink {DefaultLink: "https://store.example/lanternkeep"}
  Popup: !WindowDefinition {TemplateReference: Updates/Window})");
    Launch();
    Play().WaitFor("Update");
    EXPECT_FALSE(App::GameState::Shows("Later"));
}

// Without its window a recommended update is let go, and a required one is still said, in the error window.
TEST_F(RemoteConfigTest, WithoutItsWindowTheUpdateCheckStillDecides) {
    struct Case {
        std::string Rule;
        bool Blocks;
    };
    for (const Case& test : {Case{"{RecommendedVersion: {Major: 1, Minor: 3}}", false},
                             Case{"{RequiredVersion: {Major: 2}, RecommendedVersion: {Major: 2}}", true}}) {
        AddContent("Services/ClientUpdate", "components: [!ClientUpdateManager {ClientUpdateRules: !ClientUpdateRule " +
                                                test.Rule + ", RequiredUpdateMessage: Updates/RequiredError}]");
        Launch();
        if (!test.Blocks) {
            WaitForMenu();
        } else {
            Play().WaitFor("Ok");
            EXPECT_TRUE(ShowsText("version 2.0.0"));
            Play().Tap("Ok");
            Play().Wait(3);
            EXPECT_TRUE(ShowsText("version 2.0.0")) << "the error window comes back";
            EXPECT_FALSE(OnMenu());
        }
        Quit();
    }
}

}  // namespace
}  // namespace Entities
