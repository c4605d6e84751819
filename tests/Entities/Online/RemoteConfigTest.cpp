#include <chrono>
#include <thread>

#include "App/StandIns/LocalGameServices.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Engine/Json/JsonSerializer.h"
#include "Entities/GameTest.h"
#include "Entities/Online/BackendProcess.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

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
    static int EnergyMax() { return Assets::Load<CurrencyDefinitionRegenInt>("Currencies/Energy")->RegenMax(); }
    static bool ShowsText(std::string_view part) {
        for (const std::string& text : App::GameState::VisibleTexts()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// The live team raises the energy cap on the server, and the next start shows it; a start that cannot reach the
// server plays on the authored cap, and logs no error.
TEST_F(RemoteConfigTest, ARemoteValueRetunesTheEnergyCapWithoutANewBuild) {
    BackendProcess server;
    server.SetConfig(R"({"energy": {"RegenMax": 45}})");
    App::LocalGameServices::SetAddress(server.Address);
    Launch();
    ASSERT_TRUE(RunUntilAnswered([&] { return OnMenu(); }));
    WaitForMenu();
    EXPECT_EQ(EnergyMax(), 45);
    EXPECT_TRUE(ShowsText("30/45"));

    App::LocalGameServices::SetDown(true);
    Restart();
    EXPECT_EQ(EnergyMax(), 30);
    EXPECT_TRUE(ShowsText("30/30"));
    App::LocalGameServices::SetDown(false);

    App::LocalGameServices::SetAddress({});
    Restart();
    EXPECT_EQ(EnergyMax(), 30);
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
