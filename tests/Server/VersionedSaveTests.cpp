/*
 * Checks the version locking of saved items by posting saves and reading the answers. A save may
 * send a writeLock for a key, the version its writer last saw: if it matches, the server writes
 * and answers the next version, and if not, it refuses the whole save with 409 and the current
 * versions. AllValues and the load call show what the store then holds. The racing test sends one
 * lock from several threads at once, and the last test covers the size cap.
 */
#include "Server/ServerFixture.h"

namespace Server {
namespace {

using Engine::Json;

/// The writeLock that a save answered for one key.
std::string WriteLockOf(const Reply& reply, const std::string& key) {
    return reply.Body["items"][key]["writeLock"].AsString();
}

TEST_P(ServerOnEachStore, ASaveAnswersTheNewVersionsAndTakesThemBack) {
    Session player = SignIn();
    // Version "0" stands for a key that does not exist yet, so Wallet is created only if absent,
    // while Stage has no lock and goes unchecked. Both start at version 1.
    Reply first = Call("POST", Items(player), R"({"items": {"Wallet": 1, "Stage": 2}, "writeLocks": {"Wallet": "0"}})",
                       player.Token);
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(WriteLockOf(first, "Wallet"), "1");
    EXPECT_EQ(WriteLockOf(first, "Stage"), "1");
    EXPECT_EQ(first.Body["items"]["Wallet"]["key"].AsString(), "Wallet");
    EXPECT_EQ(first.Body["items"]["Wallet"]["modified"].AsInt64(), Now.load());
    EXPECT_EQ(first.Body["keys"].Items().size(), 2u);

    Now += 1000;
    Reply second =
        Call("POST", Items(player), R"({"items": {"Wallet": 5}, "writeLocks": {"Wallet": "1"}})", player.Token);
    ASSERT_EQ(second.Status, 200);
    EXPECT_EQ(WriteLockOf(second, "Wallet"), "2");
    EXPECT_EQ(second.Body["items"]["Wallet"]["modified"].AsInt64(), Now.load());
    EXPECT_FALSE(second.Body["items"].Find("Stage")) << "only the keys written";

    // A key without a writeLock is written whatever its version, as older clients do.
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": 6}})", player.Token).Status, 200);
    Reply loaded = Call("POST", Items(player) + "/load", R"({"keys": ["Wallet"]})", player.Token);
    EXPECT_EQ(loaded.Body["items"]["Wallet"]["value"].AsInt(), 6);
    // The unchecked write still raised the version, from 2 to 3, so a client that holds "2" would
    // now be refused.
    EXPECT_EQ(loaded.Body["items"]["Wallet"]["writeLock"].AsString(), "3");
}

TEST_P(ServerOnEachStore, AWriteBasedOnAnOlderCopyIsRefusedWhole) {
    Session player = SignIn();
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": 1, "Stage": 1}})", player.Token).Status, 200);
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": 2}})", player.Token).Status, 200);
    Json before = AllValues(player);

    // Wallet has been written twice and stands at version 2, Stage at 1, and Gems does not exist,
    // which a conflict reports as "0". The lock "3" against version 2 shows that a lock must equal
    // the version, not merely reach it. The first case puts the unlocked Stage before the stale
    // Wallet, so a save that wrote key by key up to the conflict would change Stage and fail the
    // comparison with `before`.
    struct Case {
        const char* What;
        const char* Body;
        const char* Key;
        const char* Current;
    } cases[] = {
        {"an older version", R"({"items": {"Stage": 9, "Wallet": 9}, "writeLocks": {"Wallet": "1"}})", "Wallet", "2"},
        {"a key believed absent", R"({"items": {"Stage": 9}, "writeLocks": {"Stage": "0"}})", "Stage", "1"},
        {"a key believed present", R"({"items": {"Gems": 9}, "writeLocks": {"Gems": "4"}})", "Gems", "0"},
        {"a version from the future", R"({"items": {"Wallet": 9}, "writeLocks": {"Wallet": "3"}})", "Wallet", "2"},
    };
    for (const Case& test : cases) {
        Reply reply = Call("POST", Items(player), test.Body, player.Token);
        EXPECT_EQ(reply.Status, 409) << test.What;
        EXPECT_EQ(reply.ErrorKind(), "WriteConflict") << test.What;
        EXPECT_EQ(reply.Body["error"]["code"].AsInt(), 14) << test.What;
        const Json& conflicts = reply.Body["error"]["conflicts"];
        ASSERT_TRUE(conflicts.IsArray() && conflicts.Items().size() == 1) << test.What;
        EXPECT_EQ(conflicts.Items()[0]["key"].AsString(), test.Key) << test.What;
        EXPECT_EQ(conflicts.Items()[0]["writeLock"].AsString(), test.Current) << test.What;
        EXPECT_EQ(AllValues(player), before) << test.What << ": nothing written, not even the unchecked keys";
    }

    Reply both = Call("POST", Items(player), R"({"items": {"Stage": 9, "Wallet": 9}, "writeLocks": {"Stage": "0",
                      "Wallet": "1"}})",
                      player.Token);
    EXPECT_EQ(both.Body["error"]["conflicts"].Items().size(), 2u) << "every conflicting key is named";

    // "02" is no spelling of version 2 that the server answers, and would write over it.
    for (const char* lock : {R"("x")", R"(1)", R"("-1")", R"("1.0")", R"("")", R"("02")", R"("01")", R"("-0")"}) {
        std::string body = std::string(R"({"items": {"Wallet": 9}, "writeLocks": {"Wallet": )") + lock + "}}";
        EXPECT_EQ(Call("POST", Items(player), body, player.Token).ErrorKind(), "MalformedRequest") << lock;
    }
    EXPECT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": 9}, "writeLocks": ["1"]})", player.Token).ErrorKind(),
              "MalformedRequest");
    EXPECT_EQ(AllValues(player), before);
}

/// Every call of one player served at once, so that its writers race in the store itself.
class RacingWriters : public ServerOnEachStore {
protected:
    void Configure(Settings& settings) override { settings.ThreadsPerPlayer = settings.Threads; }
};
// GoogleTest instantiates by suite name, so the derived fixture needs its own list of stores or
// its tests would not run.
INSTANTIATE_TEST_SUITE_P(Stores, RacingWriters, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

// Writers that all read one version race to write over it: exactly one wins, and the others learn its version.
TEST_P(RacingWriters, OfWritersBasedOnOneVersionOneWins) {
    constexpr int WRITERS = 8;
    Session player = SignIn();
    ASSERT_EQ(Call("POST", Items(player), R"({"items": {"Wallet": 0}})", player.Token).Status, 200);
    int port = Port();
    std::atomic<int> won = 0;
    std::atomic<int> refused = 0;
    std::atomic<int> winner = -1;
    std::vector<std::thread> threads;
    for (int t = 0; t < WRITERS; ++t) {
        threads.emplace_back([&, t] {
            HttpClient client("127.0.0.1", port);
            HttpHeaders headers{{"Authorization", "Bearer " + player.Token}};
            // Writer t saves t + 1, so the values run from 1 to 8, none equal to the seeded 0, and
            // the stored value tells whose write landed. All send "1", the version that the first
            // save created.
            std::string body =
                R"({"items": {"Wallet": )" + std::to_string(t + 1) + R"(}, "writeLocks": {"Wallet": "1"}})";
            auto result = client.Post(Items(player), headers, body);
            // Another outcome, such as a failed connection or a conflict that names a different
            // version, raises neither count, so the totals below fail.
            if (result && result->Status == 200) {
                ++won;
                winner = t + 1;
            } else if (result && result->Status == 409 &&
                       Json::Parse(result->Body)["error"]["conflicts"].Items()[0]["writeLock"].AsString() == "2") {
                ++refused;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(refused.load(), WRITERS - 1);
    EXPECT_EQ(AllValues(player)["Wallet"].AsInt(), winner.load());
}

TEST_F(ServerTest, AnItemTooLargeIsNamed) {
    Session player = SignIn();
    std::string body = R"({"items": {"Small": 1, "Big": ")" + std::string(9000, 'x') + R"(", "Huge": ")" +
                       std::string(9000, 'y') + R"("}})";
    Reply reply = Call("POST", Items(player), body, player.Token);
    EXPECT_EQ(reply.ErrorKind(), "ItemTooLarge");
    EXPECT_EQ(reply.Body["error"]["code"].AsInt(), 12);
    EXPECT_EQ(reply.Body["error"]["key"].AsString(), "Big") << "the first one over its cap";
    // Small would fit, yet it is not written either: the save is refused whole.
    EXPECT_TRUE(AllValues(player).Members().empty());
}

}  // namespace
}  // namespace Server
