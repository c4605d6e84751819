/*
 * Tests the SQLite store where writers meet: first against a lock held from outside, then among
 * many threads sharing one store. Each test works on a real file in a scratch folder, and the
 * inner block closes the store under test before the test goes on with that file or folder. Reads
 * must not wait for a blocked writer, and a refused write must leave no trace.
 */
#include <sqlite3.h>

#include <future>

#include "Server/ServerFixture.h"

namespace Server {
namespace {

namespace fs = std::filesystem;

// A write waits for another process that holds the file's write lock; reads go on meanwhile.
TEST(SqliteStore, ReadsRunBesideAWriteThatWaits) {
    fs::path folder = ScratchFolder();
    fs::path file = folder / "server.db";
    {
        SqliteStore store(file);
        store.CreatePlayer("p", 0);
        ASSERT_EQ(store.SaveItems("p", {{"Wallet", "1", std::nullopt}}, 0, 10).Result, SaveResult::Saved);
        store.SetConfig("{}", 0);

        sqlite3* holder = nullptr;
        // A second connection to the file stands in for the other process. `BEGIN IMMEDIATE` takes
        // the write lock at once, whereas a plain `BEGIN` takes none before its first write.
        ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // A thread of its own is asked for: a deferred call would not start, and `wait_for` would
        // answer `deferred` instead of `timeout`.
        auto waiting = std::async(std::launch::async,
                                  [&] { return store.SaveItems("p", {{"Wallet", "2", std::nullopt}}, 1, 10).Result; });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);

        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(store.LoadItems("p", {})[0].Value, "1");
        EXPECT_TRUE(store.Config());
        EXPECT_TRUE(store.FindPlayer("p"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Polls without waiting, to prove that the save stayed blocked through all the reads.
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "still waiting";

        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        EXPECT_EQ(waiting.get(), SaveResult::Saved);
        EXPECT_EQ(store.LoadItems("p", {})[0].Value, "2");
    }
    fs::remove_all(folder);
}

// Writes that arrive together are committed together; each one's refusal or failure takes back its own changes
// alone, and every write that was acknowledged is in the file afterwards.
TEST(SqliteStore, WritesCommittedTogetherStayApart) {
    constexpr int THREADS = 12;
    constexpr int ROUNDS = 40;
    // The one key a player holds and three new ones make four, which is over this cap.
    constexpr size_t CAP = 3;
    fs::path folder = ScratchFolder();
    fs::path file = folder / "server.db";
    std::atomic<int> unexpected = 0;
    {
        SqliteStore store(file);
        for (int t = 0; t < THREADS; ++t) {
            store.CreatePlayer("p" + std::to_string(t), 0);
        }
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                std::string player = "p" + std::to_string(t);
                for (int i = 0; i < ROUNDS; ++i) {
                    unexpected += store.SaveItems(player, {{"own", std::to_string(i), std::nullopt}}, i, CAP).Result !=
                                  SaveResult::Saved;
                    // Over the cap: written, counted and taken back.
                    unexpected +=
                        store.SaveItems(player, {{"a", "1", {}}, {"b", "1", {}}, {"c", "1", {}}}, i, CAP).Result !=
                        SaveResult::TooManyItems;
                    // After the save of round i the stored version of `own` is i + 1, never 0, so
                    // a base of 0 conflicts. The key `d` would fit under the cap and must be taken
                    // back too.
                    unexpected += store.SaveItems(player, {{"own", "-1", 0}, {"d", "1", {}}}, i, CAP).Result !=
                                  SaveResult::WriteConflict;
                    try {
                        store.CreatePlayer(player, i);  // taken: the database refuses it
                        ++unexpected;
                    } catch (const std::runtime_error&) {
                    }
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    EXPECT_EQ(unexpected.load(), 0);
    SqliteStore reopened(file);
    for (int t = 0; t < THREADS; ++t) {
        std::vector<Item> items = reopened.LoadItems("p" + std::to_string(t), {});
        ASSERT_EQ(items.size(), 1u) << t;
        EXPECT_EQ(items[0].Key, "own");
        // Rounds run from 0 to 39, so the last value is 39 at version 40; a refused write that
        // left its mark would show as -1, another key or a higher version.
        EXPECT_EQ(items[0].Value, std::to_string(ROUNDS - 1));
        EXPECT_EQ(items[0].Version, ROUNDS);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Server
