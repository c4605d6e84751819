#include <libpq-fe.h>
#include <sys/wait.h>
#include <csignal>
#include <future>

#include "Server/ServerFixture.h"
#include "Support/ServerProgram.h"

namespace Server {
namespace {

using Engine::Json;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST_P(ServerOnEachStore, ItemsAreSavedLoadedListedAndDeleted) {
    Session player = SignIn();
    Reply saved = Call("POST", Items(player),
                       R"({"items": {"Wallet": {"$type": "Wallet", "Gold": 30}, "Stage": "12", "Tutorial": true}})",
                       player.Token);
    ASSERT_EQ(saved.Status, 200);
    ASSERT_EQ(saved.Body["keys"].Items().size(), 3u);
    EXPECT_EQ(saved.Body["keys"].Items()[0]["modified"].AsInt64(), Now.load()) << "the server's clock";

    Now += 1000;
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Stage": "13"}})", player.Token).Status, 200);

    Reply some = Call("POST", Items(player) + "/load", R"({"keys": ["Stage", "Missing"]})", player.Token);
    ASSERT_EQ(some.Body["items"].Members().size(), 1u);
    EXPECT_EQ(some.Body["items"]["Stage"]["value"].AsString(), "13");
    EXPECT_EQ(some.Body["items"]["Stage"]["modified"].AsInt64(), Now.load());
    EXPECT_EQ(some.Body["items"]["Stage"]["writeLock"].AsString(), "2");

    EXPECT_EQ(AllValues(player),
              Json::Parse(R"({"Stage": "13", "Tutorial": true, "Wallet": {"$type": "Wallet", "Gold": 30}})"));

    Reply keys = Call("GET", "/v1/players/" + player.PlayerId + "/keys", "", player.Token);
    ASSERT_EQ(keys.Body["keys"].Items().size(), 3u);
    EXPECT_FALSE(keys.Body["keys"].Items()[0].Find("value"));

    EXPECT_EQ(Call("POST", Items(player) + "/delete", R"({"key": "Stage"})", player.Token).Status, 200);
    EXPECT_EQ(Call("POST", Items(player) + "/delete", R"({"key": "Stage"})", player.Token).ErrorKind(), "NotFound");
    EXPECT_EQ(AllValues(player).Members().size(), 2u);
}

// Each refusal answers a clear error and leaves the player's items as they were.
TEST_P(ServerOnEachStore, RefusalsChangeNothing) {
    Session player = SignIn();
    Session other = SignIn();
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": {"Gold": 1}}})", player.Token).Status, 200);
    Json before = AllValues(player);

    std::string tenThousand = R"({"items": {)";
    for (int i = 0; i < 10000; ++i) {
        tenThousand += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    }
    tenThousand += "}}";
    std::string manyButSmall = R"({"items": {)";
    for (int i = 0; i < 21; ++i) {
        manyButSmall += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    }
    manyButSmall += "}}";
    std::string bigItem = R"({"items": {"Wallet": ")" + std::string(9000, 'x') + R"("}})";
    std::string hugeBody = R"({"items": {"Wallet": ")" + std::string(300000, 'x') + R"("}})";

    struct Case {
        const char* What;
        std::string Path;
        std::string Body;
        std::string Token;
        int Status;
        const char* Kind;
    } cases[] = {
        {"another player's token", Items(player), R"({"items": {"Wallet": 0}})", other.Token, 403, "Forbidden"},
        {"another player's delete", "/v1/players/" + player.PlayerId, "", other.Token, 403, "Forbidden"},
        {"a made-up token", Items(player), R"({"items": {"Wallet": 0}})", std::string(64, 'a'), 401, "InvalidToken"},
        {"no token", Items(player), R"({"items": {"Wallet": 0}})", "", 401, "InvalidToken"},
        {"malformed JSON", Items(player), R"({"items": {"Wallet": )", player.Token, 400, "MalformedRequest"},
        {"not an object", Items(player), R"([1, 2])", player.Token, 400, "MalformedRequest"},
        {"no items", Items(player), R"({"items": {}})", player.Token, 400, "MalformedRequest"},
        {"an empty key", Items(player), R"({"items": {"": 1}})", player.Token, 400, "MalformedRequest"},
        {"a control character in a key", Items(player), R"({"items": {"a\nb": 1}})", player.Token, 400,
         "MalformedRequest"},
        {"ten thousand items", Items(player), tenThousand, player.Token, 422, "TooManyItems"},
        {"more items than a player keeps", Items(player), manyButSmall, player.Token, 422, "TooManyItems"},
        {"an item over its cap", Items(player), bigItem, player.Token, 413, "ItemTooLarge"},
        {"a body over its cap", Items(player), hugeBody, player.Token, 413, "BodyTooLarge"},
        {"a key given twice", Items(player), R"({"items": {"Wallet": 5, "Wallet": 6}})", player.Token, 400,
         "MalformedRequest"},
        {"a key given twice, once escaped", Items(player), R"({"items": {"Wallet": 5, "Wall\u0065t": 6}})",
         player.Token, 400, "MalformedRequest"},
        {"items given twice", Items(player), R"({"items": {"Wallet": 5}, "items": {"Wallet": 6}})", player.Token, 400,
         "MalformedRequest"},
        {"a writeLock given twice", Items(player), R"({"items": {"Wallet": 5}, "writeLocks": {"Wallet": "1", "Wallet":
         "2"}})",
         player.Token, 400, "MalformedRequest"},
    };
    for (const Case& test : cases) {
        std::string method = test.Path.ends_with("/items") ? "POST" : "DELETE";
        Reply reply = Call(method, test.Path, test.Body, test.Token);
        EXPECT_EQ(reply.Status, test.Status) << test.What;
        EXPECT_EQ(reply.ErrorKind(), test.Kind) << test.What;
        EXPECT_FALSE(reply.Body["error"]["message"].AsString().empty()) << test.What;
        EXPECT_EQ(AllValues(player), before) << test.What;
    }
    EXPECT_TRUE(AllValues(other).Members().empty());
}

TEST_P(ServerOnEachStore, ItemsBeyondTheCountCapAreRefusedWhole) {
    Session player = SignIn();
    std::string nineteen = R"({"items": {)";
    for (int i = 0; i < 19; ++i) {
        nineteen += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    }
    ASSERT_EQ(Call("POST", Items(player), nineteen + "}}", player.Token).Status, 200);
    Reply reply = Call("POST", Items(player), R"({"items": {"k0": 2, "new1": 1, "new2": 1}})", player.Token);
    EXPECT_EQ(reply.ErrorKind(), "TooManyItems");
    Json values = AllValues(player);
    EXPECT_EQ(values.Members().size(), 19u);
    EXPECT_EQ(values["k0"].AsInt(), 1) << "not even the overwrite went through";
    EXPECT_EQ(Call("POST", Items(player), R"({"items": {"k0": 2, "new1": 1}})", player.Token).Status, 200);
}

TEST_P(ServerOnEachStore, SqlInEveryTextFieldIsOnlyText) {
    const std::string sql = "x'); DROP TABLE items; --";
    Session player = SignIn();
    Json items = Json::MakeObject();
    items.Set(sql, sql);
    Json body = Json::MakeObject();
    body.Set("items", items);
    ASSERT_EQ(Call("POST", Items(player), body, player.Token).Status, 200);

    Json name = Json::MakeObject();
    name.Set("name", "x' OR '1'='1");
    ASSERT_EQ(Call("PUT", "/v1/players/" + player.PlayerId + "/name", name, player.Token).Status, 200);

    Json load = Json::MakeObject();
    // A NUL byte, which no stored text holds, finds nothing either.
    const std::string nul("a\0b", 3);
    load.Set("keys", Json::MakeArray({sql, "' OR 1=1 --", nul}));
    Reply loaded = Call("POST", Items(player) + "/load", load, player.Token);
    ASSERT_EQ(loaded.Body["items"].Members().size(), 1u);
    EXPECT_EQ(loaded.Body["items"][sql]["value"].AsString(), sql);

    Json ids = Json::MakeObject();
    ids.Set("playerIds", Json::MakeArray({"' OR 1=1 --", nul}));
    ASSERT_EQ(Call("POST", "/v1/leaderboards/highest-stage/scores", R"({"score": 3})", player.Token).Status, 200);
    Reply found = Call("POST", "/v1/leaderboards/highest-stage/scores/players", ids, player.Token);
    EXPECT_TRUE(found.Body["results"].Items().empty());
    EXPECT_EQ(found.Body["notFoundPlayerIds"].Items().size(), 2u);

    Json code = Json::MakeObject();
    code.Set("code", "'; DELETE FROM players; --");
    EXPECT_EQ(Call("POST", "/v1/auth/platform", code).ErrorKind(), "InvalidPlatformCode");
    Json token = Json::MakeObject();
    token.Set("sessionToken", "' OR 1=1 --");
    token.Set("createAccount", false);
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous", token).ErrorKind(), "InvalidToken");

    Json del = Json::MakeObject();
    del.Set("key", "' OR 1=1 --");
    EXPECT_EQ(Call("POST", Items(player) + "/delete", del, player.Token).ErrorKind(), "NotFound");

    EXPECT_TRUE(Call("GET", "/v1/players/" + player.PlayerId, "", player.Token)
                    .Body["name"]
                    .AsString()
                    .starts_with("x' OR '1'='1#"));
    EXPECT_EQ(AllValues(player)[sql].AsString(), sql);
}

// Several clients write at once for a bounded count; every acknowledged write is there afterwards.
TEST_P(ServerOnEachStore, AFloodOfWritesLosesNone) {
    constexpr int THREADS = 8;
    constexpr int WRITES = 60;
    std::vector<Session> players;
    for (int i = 0; i < THREADS / 2; ++i) {
        players.push_back(SignIn());
    }
    int port = Port();
    std::atomic<int> acknowledged = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            HttpClient client("127.0.0.1", port);
            const Session& player = players[t % players.size()];
            HttpHeaders headers{{"Authorization", "Bearer " + player.Token}};
            for (int i = 0; i < WRITES; ++i) {
                // Two threads share each player: their keys differ, the counter key is written by both.
                std::string body = R"({"items": {"t)" + std::to_string(t) + R"(": )" + std::to_string(i) +
                                   R"(, "last": )" + std::to_string(i) + "}}";
                auto result = client.Post(Items(player), headers, body);
                if (result && result->Status == 200) {
                    ++acknowledged;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(acknowledged.load(), THREADS * WRITES);
    for (int t = 0; t < THREADS; ++t) {
        Json values = AllValues(players[t % players.size()]);
        EXPECT_EQ(values["t" + std::to_string(t)].AsInt(), WRITES - 1);
        Reply keys = Call("POST", Items(players[t % players.size()]) + "/load", R"({"keys": ["last"]})",
                          players[t % players.size()].Token);
        EXPECT_EQ(keys.Body["items"]["last"]["writeLock"].AsString(), std::to_string(2 * WRITES));
    }
}

// The real program, killed while it writes, keeps every write it acknowledged.
TEST(ServerProgram, KilledInTheMiddleOfWritesKeepsEveryAcknowledgedWrite) {
    auto folder = ScratchFolder();
    auto [child, port] = Engine::StartServerProgram(folder / "server.db");
    HttpClient client("127.0.0.1", port);
    auto signIn = client.Post("/v1/auth/anonymous", "{}");
    ASSERT_TRUE(signIn && signIn->Status == 200);
    Json session = Json::Parse(signIn->Body);
    std::string path = "/v1/players/" + session["playerId"].AsString() + "/items";
    HttpHeaders headers{{"Authorization", "Bearer " + session["sessionToken"].AsString()}};

    std::atomic<int> acknowledged = -1;
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        HttpClient writerClient("127.0.0.1", port);
        for (int i = 0; writing && i < 100000; ++i) {
            auto result = writerClient.Post(path, headers, R"({"items": {"n": )" + std::to_string(i) + "}}");
            if (!result || result->Status != 200) {
                break;
            }
            acknowledged = i;
        }
    });
    while (acknowledged < 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    writing = false;
    writer.join();
    int last = acknowledged;

    auto [again, newPort] = Engine::StartServerProgram(folder / "server.db");
    HttpClient reader("127.0.0.1", newPort);
    auto loaded = reader.Post(path + "/load", headers, "{}");
    ASSERT_TRUE(loaded && loaded->Status == 200);
    int stored = Json::Parse(loaded->Body)["items"]["n"]["value"].AsInt();
    // The write in flight at the kill may or may not have landed; none acknowledged before it may be missing.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);
    kill(again, SIGTERM);
    int status = 0;
    waitpid(again, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stops cleanly on SIGTERM";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Server

namespace Server {
namespace {

// A value is stored as the text the client sent, checked but never re-written: an integer beyond 2^53 or 2^64,
// a number's spelling and the escapes of a text come back exactly.
TEST_F(ServerTest, ValuesComeBackAsTheyWereWritten) {
    Session player = SignIn();
    const std::string values[] = {
        "123456789012345678901234567890",
        "-9007199254740993",
        "1.10",
        "1E-400",
        R"("caf\u00e9 \ud83d\ude00 \"x\"")",
        R"({"n": 18446744073709551617, "list": [1.0, 2e-3, true, null], "s": "ü"})",
    };
    HttpClient client("127.0.0.1", Port());
    HttpHeaders headers{{"Authorization", "Bearer " + player.Token}};
    for (const std::string& value : values) {
        auto saved = client.Post(Items(player), headers, R"({"items": {"v": )" + value + "}}");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Status, 200) << value;
        auto loaded = client.Post(Items(player) + "/load", headers, R"({"keys": ["v"]})");
        ASSERT_TRUE(loaded);
        EXPECT_NE(loaded->Body.find("\"value\":" + value + "}"), std::string::npos) << value << "\n" << loaded->Body;
        EXPECT_NO_THROW(Json::Parse(loaded->Body)) << "the answer is JSON";
    }
}

TEST_F(ServerTest, ValuesThatAreNotJsonAreRefused) {
    Session player = SignIn();
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"v": 1}})", player.Token).Status, 200);
    const std::string values[] = {
        "01",
        "1.",
        "-",
        "[1,]",
        "{\"a\" 1}",
        "tru",
        "\"\\ud800\"",
        "\"\\x\"",
        "\"a\tb\"",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "1e400",
        std::string(400, '9'),
        std::string(65, '[') + std::string(65, ']'),
        "1 2",
    };
    for (const std::string& value : values) {
        Reply reply = Call("POST", Items(player), R"({"items": {"v": )" + value + "}}", player.Token);
        EXPECT_EQ(reply.ErrorKind(), "MalformedRequest") << value;
    }
    EXPECT_EQ(AllValues(player)["v"], Json(1));
    EXPECT_EQ(Call("POST", Items(player), std::string(R"({"items": {"v": 2}} x)"), player.Token).ErrorKind(),
              "MalformedRequest");
}

/// Over PostgreSQL, with a second to wait for a lock.
class HeldPlayerTest : public ServerTest {
protected:
    StoreKind Kind() const override { return StoreKind::Postgres; }
    void Configure(Settings& settings) override { settings.LockTimeoutMs = 1000; }
};

// A player's row held by a lock that another holds (a stuck transaction, an operator's session) holds at most their
// share of the workers, and each of their calls at most the lock's timeout, which answers 503 and changes nothing;
// another player's save goes on at once.
TEST_F(HeldPlayerTest, ALockedPlayerTakesTheirShareOfWorkersAndWaitsBoundedly) {
    Session held = SignIn();
    Session other = SignIn();
    ASSERT_EQ(Call("POST", Items(held), R"({"items": {"Wallet": 1}})", held.Token).Status, 200);

    PGconn* operatorSession = PQconnectdb(DatabaseSetting().c_str());
    ASSERT_EQ(PQstatus(operatorSession), CONNECTION_OK);
    PQclear(PQexec(operatorSession, "BEGIN"));
    const char* id = held.PlayerId.c_str();
    PGresult* locked = PQexecParams(operatorSession, "SELECT 1 FROM players WHERE id = $1 FOR UPDATE", 1, nullptr, &id,
                                    nullptr, nullptr, 0);
    ASSERT_EQ(PQntuples(locked), 1);
    PQclear(locked);

    struct Outcome {
        int Status = 0;
        std::string Kind;
        milliseconds Took{};
    };
    auto save = [this](const Session& player, int value) {
        HttpClient client("127.0.0.1", Port());
        HttpHeaders headers{{"Authorization", "Bearer " + player.Token}};
        auto start = steady_clock::now();
        auto result = client.Post(Items(player), headers, fmt::format(R"({{"items": {{"Wallet": {}}}}})", value));
        Outcome outcome{result ? result->Status : 0, "",
                        std::chrono::duration_cast<milliseconds>(steady_clock::now() - start)};
        if (result && !result->Body.empty()) {
            Json body = Json::Parse(result->Body);
            if (body["error"]["kind"].IsString()) outcome.Kind = body["error"]["kind"].AsString();
        }
        return outcome;
    };
    std::vector<std::future<Outcome>> waiting;
    for (int i = 0; i < 12; ++i) {
        waiting.push_back(std::async(std::launch::async, save, held, 100 + i));
    }
    std::this_thread::sleep_for(milliseconds(200));
    Outcome others = save(other, 5);
    EXPECT_EQ(others.Status, 200);
    EXPECT_LT(others.Took, milliseconds(500)) << "another player's save waited for the held one's";

    for (auto& future : waiting) {
        Outcome outcome = future.get();
        EXPECT_EQ(outcome.Status, 503);
        EXPECT_EQ(outcome.Kind, "ServiceBusy");
        EXPECT_LT(outcome.Took, milliseconds(3000)) << "a call waits at most the lock's timeout";
    }
    PQclear(PQexec(operatorSession, "ROLLBACK"));
    PQfinish(operatorSession);
    EXPECT_EQ(AllValues(held)["Wallet"], Json(1)) << "nothing of the refused saves was written";
    EXPECT_EQ(Call("POST", Items(held), R"({"items": {"Wallet": 2}})", held.Token).Status, 200);
    EXPECT_EQ(AllValues(held)["Wallet"], Json(2));
}

}  // namespace
}  // namespace Server
