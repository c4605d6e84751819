#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "Server/ServerFixture.h"
#include "Support/ServerProgram.h"

namespace Server {
namespace {

using Engine::Json;

/// One of the real server programs on the test's PostgreSQL database, with a client of its own.
struct ServerProcess {
    ServerProcess(const std::filesystem::path& settings, const std::filesystem::path& log) {
        Engine::StartedServer started = Engine::StartServerProgram("", {"--settings", settings.string()}, log);
        Child = started.Child;
        Client = std::make_unique<HttpClient>("127.0.0.1", started.Port);
    }
    ~ServerProcess() {
        kill(Child, SIGTERM);
        waitpid(Child, nullptr, 0);
    }

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "") {
        HttpHeaders headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        std::optional<ClientAnswer> result = Client->Send(method, path, headers, body);
        EXPECT_TRUE(result) << method << " " << path;
        if (!result) return {};
        return {result->Status, result->Body.empty() ? Json() : Json::Parse(result->Body)};
    }

    pid_t Child = 0;
    std::unique_ptr<HttpClient> Client;
};

// Two processes on one PostgreSQL serve one game: a client that goes back and forth between them finds its session,
// its saves, their versions, its standing and its address's allowance of new players the same on both, since nothing
// of a player's lives in a process.
TEST(TwoServers, OnOnePostgresDatabaseServeOneClientThatAlternatesBetweenThem) {
    Engine::PostgresDatabase database;
    const std::filesystem::path folder = ScratchFolder();
    // The URI, password and all, goes in a settings file that its owner alone reads, not on the command line.
    const std::filesystem::path settings = folder / "server.ini";
    std::ofstream(settings) << "database = \"" << database.Uri << "\"\nauth-per-minute = 4\n";
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::filesystem::path log = folder / "servers.log";
    std::optional<ServerProcess> servers[2];
    servers[0].emplace(settings, log);
    servers[1].emplace(settings, log);
    ServerProcess& a = *servers[0];
    ServerProcess& b = *servers[1];

    Reply signedIn = a.Call("POST", "/v1/auth/anonymous", "{}");
    ASSERT_EQ(signedIn.Status, 200);
    const std::string player = signedIn.Body["playerId"].AsString();
    const std::string token = signedIn.Body["sessionToken"].AsString();
    const std::string items = "/v1/players/" + player + "/items";

    Reply saved = b.Call("POST", items, R"({"items": {"Wallet": {"Gold": 1}}, "writeLocks": {"Wallet": "0"}})", token);
    ASSERT_EQ(saved.Status, 200) << "the session made on one serves on the other";
    EXPECT_EQ(saved.Body["items"]["Wallet"]["writeLock"].AsString(), "1");
    Reply loaded = a.Call("POST", items + "/load", "{}", token);
    EXPECT_EQ(loaded.Body["items"]["Wallet"]["value"], Json::Parse(R"({"Gold": 1})"));
    ASSERT_EQ(
        a.Call("POST", items, R"({"items": {"Wallet": {"Gold": 2}}, "writeLocks": {"Wallet": "1"}})", token).Status,
        200);

    // A phone that read version 1 from the second server writes there after the first took version 2.
    Reply stale = b.Call("POST", items, R"({"items": {"Wallet": {"Gold": 9}}, "writeLocks": {"Wallet": "1"}})", token);
    EXPECT_EQ(stale.Status, 409);
    EXPECT_EQ(stale.Body["error"]["kind"].AsString(), "WriteConflict");
    EXPECT_EQ(stale.Body["error"]["conflicts"].Items()[0]["writeLock"].AsString(), "2");
    EXPECT_EQ(a.Call("POST", items + "/load", "{}", token).Body["items"]["Wallet"]["value"]["Gold"].AsInt(), 2);

    // A score sent to one ranks on the other.
    ASSERT_EQ(a.Call("POST", "/v1/leaderboards/highest-stage/scores", R"({"score": 12})", token).Status, 200);
    Reply standing = b.Call("GET", "/v1/leaderboards/highest-stage/scores/player", "", token);
    EXPECT_EQ(standing.Body["score"].AsDouble(), 12);
    EXPECT_EQ(standing.Body["rank"].AsInt(), 0);

    // Resumed on one, the replaced token serves neither; it may resume once more, on either, and then on none.
    const std::string resume = R"({"createAccount": false, "sessionToken": ")" + token + "\"}";
    Reply resumed = b.Call("POST", "/v1/auth/anonymous", resume);
    ASSERT_EQ(resumed.Status, 200);
    EXPECT_EQ(resumed.Body["playerId"].AsString(), player);
    const std::string next = resumed.Body["sessionToken"].AsString();
    EXPECT_EQ(a.Call("GET", "/v1/players/" + player, "", token).Status, 401);
    EXPECT_EQ(a.Call("GET", "/v1/players/" + player, "", next).Status, 200);
    Reply again = a.Call("POST", "/v1/auth/anonymous", resume);
    ASSERT_EQ(again.Status, 200) << "a client whose answer was lost resumes once more";
    EXPECT_EQ(again.Body["playerId"].AsString(), player);
    EXPECT_EQ(b.Call("POST", "/v1/auth/anonymous", resume).Body["error"]["kind"].AsString(), "InvalidToken")
        << "and no more";
    EXPECT_EQ(a.Call("POST", "/v1/auth/anonymous", resume).Body["error"]["kind"].AsString(), "InvalidToken");

    // New players from one address draw on one allowance, whichever server they come to: this is the fourth.
    EXPECT_EQ(b.Call("POST", "/v1/auth/anonymous", "{}").Status, 200);
    EXPECT_EQ(a.Call("POST", "/v1/auth/anonymous", "{}").Status, 200);
    EXPECT_EQ(b.Call("POST", "/v1/auth/anonymous", "{}").Status, 200);
    EXPECT_EQ(a.Call("POST", "/v1/auth/anonymous", "{}").Status, 429);
    EXPECT_EQ(b.Call("POST", "/v1/auth/anonymous", "{}").Body["error"]["kind"].AsString(), "TooManyRequests");

    // Deleted through one, the player is gone from both.
    ASSERT_EQ(a.Call("DELETE", "/v1/players/" + player, "", next).Status, 200);
    EXPECT_EQ(b.Call("GET", "/v1/players/" + player, "", next).Status, 410);

    servers[0].reset();
    servers[1].reset();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), testing::HasSubstr("127.0.0.1")) << "each says which database it serves";
    EXPECT_THAT(text.str(), testing::Not(testing::HasSubstr(Engine::PostgresCluster::Shared().Password())));
    std::filesystem::remove_all(folder);
}

// A URI of another kind, or one that a settings file cut short at a "#", names no file: the server stops, and says so
// without repeating the setting.
TEST(ServerProgram, ADatabaseSettingThatIsNeitherAFileNorAPostgresUriIsRefused) {
    for (const char* setting : {"mysql://lanternkeep:s3cret@127.0.0.1/game", "\"postgresql://lanternkeep:s3cret"}) {
        const std::string command =
            std::string("'") + SERVER_PROGRAM + "' --port 0 --database '" + setting + "' 2>&1 < /dev/null";
        FILE* out = popen(command.c_str(), "r");
        ASSERT_TRUE(out);
        char buffer[4096] = {};
        const std::string said(buffer, fread(buffer, 1, sizeof buffer - 1, out));
        EXPECT_NE(pclose(out), 0) << setting;
        EXPECT_THAT(said, testing::HasSubstr("neither a SQLite file nor a postgresql:// URI")) << setting;
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("s3cret"))) << setting;
    }
}

}  // namespace
}  // namespace Server
