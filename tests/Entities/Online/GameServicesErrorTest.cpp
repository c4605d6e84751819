#include "App/StandIns/LocalNetwork.h"
#include "Entities/GameTest.h"

namespace Entities {
namespace {

using testing::HasSubstr;

class GameServicesErrorTest : public GameTest {
public:
    GameServicesErrorTest() {
        // A game that may start without a connection, so that the backend's client meets the missing network itself.
        AddContent("Services/Connectivity", R"(
components:
  - !NetworkConnectivityManager {RequireConnection: false, ErrorWindowDefinition: Online/Windows/NoConnection})");
    }
    ~GameServicesErrorTest() override {
        Quit();
        SetNetwork("online");
    }
    static void SetNetwork(const std::string& state) {
        Json answer = Json::MakeObject();
        App::LocalNetwork::Steer({state}, answer);
    }
};

// With no network at start, the backend's client waits behind its own window, which gives the reason; Try again, once
// the network is back, lets the start go on.
TEST_F(GameServicesErrorTest, AStartWithoutANetworkWaitsBehindTheBackendsOwnWindow) {
    SetNetwork("offline");
    Launch();
    Play().WaitFor("TryAgain");
    EXPECT_TRUE(App::GameState::Shows("GameServicesError"));
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains(HasSubstr("No Internet Connection!")));
    Play().Wait(4);
    Play().Tap("TryAgain");
    Play().WaitFor("TryAgain");
    EXPECT_TRUE(App::GameState::Shows("GameServicesError")) << "still no network: the window comes back";

    SetNetwork("online");
    Play().Tap("TryAgain");
    WaitForMenu();
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("[GameServicesManager] No internet connection.")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("[GameServices] GameServices error: No Internet Connection!")));
}

}  // namespace
}  // namespace Entities
