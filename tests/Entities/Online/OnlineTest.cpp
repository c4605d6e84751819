#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "App/StandIns/LocalGameServices.h"
#include "Engine/Application/Application.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/Files.h"
#include "Entities/GameTest.h"
#include "Entities/Online/GameAuthenticationManager.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/GameServices/HttpGameServices.h"

namespace Entities {
namespace {

/// The real backend program on a free loopback port, over a database in a scratch folder.
class BackendProcess {
public:
    BackendProcess() {
        _folder = std::filesystem::current_path() / ("backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        _child = fork();
        if (_child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            const std::string database = (_folder / "server.db").string();
            execl(SERVER_PROGRAM, SERVER_PROGRAM, "--port", "0", "--database", database.c_str(), nullptr);
            _exit(127);
        }
        close(pipeEnds[1]);
        FILE* out = fdopen(pipeEnds[0], "r");
        int port = 0;
        EXPECT_EQ(fscanf(out, "lanternkeep-server listening on 127.0.0.1:%d", &port), 1);
        fclose(out);
        setenv("no_proxy", "127.0.0.1", 1);
        Address = fmt::format("http://127.0.0.1:{}", port);
    }
    ~BackendProcess() { Stop(); }

    void Stop() {
        if (_child <= 0) return;
        kill(_child, SIGTERM);
        waitpid(_child, nullptr, 0);
        _child = 0;
        std::filesystem::remove_all(_folder);
    }

    std::string Address;

private:
    std::filesystem::path _folder;
    pid_t _child = 0;
};

class OnlineTest : public GameTest {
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
    bool Answer(const Task<bool>& task) {
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsDone(); }));
        return task.IsDone() && task.Result();
    }

    GameAuthenticationManager& Authentication() {
        const auto service = Korrin::AGame::TryGetService<Korrin::AuthenticationManager>();
        EXPECT_TRUE(service);
        return *Cast<GameAuthenticationManager>(service.Get());
    }
};

// A first start makes an anonymous player, and every later one resumes it, also after the server has restarted its
// process; the session on the device is for its owner's eyes only.
TEST_F(OnlineTest, SignsInAnonymouslyAndResumesThePlayerAfterARestart) {
    BackendProcess server;
    App::LocalGameServices::SetAddress(server.Address);
    std::vector<std::string> lines;
    std::mutex linesMutex;
    const Log::Listener listener([&](const LogEntry& entry) {
        const std::scoped_lock lock(linesMutex);
        lines.push_back(entry.Message);
    });
    Boot();
    ASSERT_EQ(Authentication().SignInState(), "signed-in");
    const std::string player = Authentication().PlayerId();
    EXPECT_EQ(player.size(), 32u);

    const auto session = Application::SaveDirectory() / Korrin::HttpGameServices::SESSION_FILE_NAME;
    EXPECT_EQ(std::filesystem::status(session).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string token = Engine::Json::Parse(*Files::Read(session))["sessionToken"].AsString();
    ASSERT_EQ(token.size(), 64u);
    {
        const std::scoped_lock lock(linesMutex);
        for (const std::string& line : lines) EXPECT_THAT(line, testing::Not(testing::HasSubstr(token)));
    }
    Restart();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_EQ(Authentication().PlayerId(), player);
}

// Deleting the account takes the player off the server and the saves back to their defaults; the next start is a new
// player's.
TEST_F(OnlineTest, DeletingTheAccountStartsANewPlayer) {
    BackendProcess server;
    App::LocalGameServices::SetAddress(server.Address);
    Boot();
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
    Restart();
    EXPECT_EQ(Authentication().SignInState(), "signed-in");
    EXPECT_NE(Authentication().PlayerId(), player);
    EXPECT_EQ(App::GameState::Field("wallet")["Gems"].AsInt(), gems) << "the saves are a new player's";
}

// With the server gone the game starts as it always has, and signs in once the server is back.
TEST_F(OnlineTest, PlaysOnWithTheServerDownAndSignsInWhenItIsBack) {
    BackendProcess server;
    App::LocalGameServices::SetAddress(server.Address);
    Launch();
    App::LocalGameServices::SetDown(true);
    WaitForMenu();
    EXPECT_EQ(Authentication().SignInState(), "signed-out");
    EXPECT_FALSE(Authentication().IsSignedIn());
    Play().Tap("Play");
    Play().WaitFor("Fight");

    App::LocalGameServices::SetDown(false);
    EXPECT_TRUE(RunUntilAnswered([&] { return Authentication().IsSignedIn(); }));
}

}  // namespace
}  // namespace Entities
