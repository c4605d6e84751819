#include <sqlite3.h>
#include <sys/stat.h>

#include "Server/ServerFixture.h"

namespace Server {
namespace {

namespace fs = std::filesystem;

fs::perms Mode(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::all;
}

void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The database holds every player's saves and identities: no other user of the machine may read it.
TEST(DatabaseFiles, AreTheOwnersAloneWhateverTheUmask) {
    mode_t umaskBefore = umask(022);
    fs::path folder = ScratchFolder();
    fs::path fresh = folder / "fresh.db";
    fs::path old = folder / "old.db";
    Exec(old, "PRAGMA journal_mode=WAL; CREATE TABLE left (x); INSERT INTO left VALUES (1);");
    ASSERT_EQ(Mode(old), fs::perms(0644)) << "made as an older server did";

    for (const fs::path& file : {fresh, old}) {
        SqliteStore store(file);
        store.CreatePlayer("p1", 1);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path path = file.string() + suffix;
            ASSERT_TRUE(fs::exists(path)) << path;
            EXPECT_EQ(Mode(path), fs::perms(0600)) << path;
        }
    }
    umask(umaskBefore);
    fs::remove_all(folder);
}

// A file of the server before sessions remembered what replaced them opens with every player and item kept, and its
// replaced sessions still resume once.
TEST(DatabaseFiles, AnOlderFileIsMigratedOnOpen) {
    fs::path folder = ScratchFolder();
    fs::path file = folder / "server.db";
    Exec(file, R"(
        CREATE TABLE players (id TEXT PRIMARY KEY, created INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '');
        CREATE TABLE sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, expires INTEGER NOT NULL);
        CREATE TABLE replaced_sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, until INTEGER NOT NULL);
        CREATE TABLE items (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
            modified INTEGER NOT NULL, version INTEGER NOT NULL, PRIMARY KEY (player, key));
        INSERT INTO players VALUES ('p1', 5, 'Ember#0001');
        INSERT INTO players VALUES ('empty', 5, '');
        INSERT INTO items VALUES ('p1', 'Wallet', '{"Gold":3}', 6, 4);
        INSERT INTO replaced_sessions VALUES ('old', 'p1', 1000);
        CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score REAL NOT NULL,
            updated INTEGER NOT NULL, PRIMARY KEY (board, player));
        INSERT INTO scores VALUES ('highest-stage', 'p1', 7, 1), ('highest-stage', 'gone', 3, 1);
    )");
    {
        SqliteStore store(file);
        std::vector<Item> items = store.LoadItems("p1", {});
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Value, R"({"Gold":3})");
        EXPECT_EQ(items[0].Version, 4);
        EXPECT_EQ(store.FindPlayer("p1")->Name, "Ember#0001");
        EXPECT_EQ(store.ScoreCount("highest-stage"), 2) << "the board's size counted once, from its rows";
        store.DeletePlayer("gone");
        EXPECT_EQ(store.ScoreCount("highest-stage"), 1);
        EXPECT_EQ(store.PlayerScore("highest-stage", "p1")->Rank, 0);
        EXPECT_EQ(store.ResumeSession("old", "new", 5000, 900, 10), "p1");
        EXPECT_EQ(store.ResumeSession("old", "newer", 5000, 900, 10), std::nullopt);
        EXPECT_EQ(store.RemoveAbandonedPlayers(1'000'000), 0) << "seen at the migration, not at the epoch";
        EXPECT_EQ(store.RemoveAbandonedPlayers(INT64_MAX), 1) << "the empty one, once its time is past";
    }
    SqliteStore again(file);  // a migrated file opens as it is
    EXPECT_EQ(again.FindSession("new", 10), "p1");
    fs::remove_all(folder);
}

// Saves come and come, readers overlap without end, and the server never stops: the write-ahead log is copied back
// into the database as it goes and starts again from its beginning, so that it stays a few megabytes, not the sum of
// every save.
TEST(DatabaseFiles, TheWriteAheadLogStaysSmallUnderSteadySavesAndReads) {
    constexpr int SAVES = 2500;
    fs::path folder = ScratchFolder();
    fs::path file = folder / "server.db";
    {
        SqliteStore store(file);
        store.CreatePlayer("p", 0);
        const std::string value = "\"" + std::string(4000, 'x') + "\"";
        std::atomic<bool> saving = true;
        std::vector<std::thread> readers;
        for (int r = 0; r < 2; ++r) {
            readers.emplace_back([&] {
                while (saving) {
                    store.LoadItems("p", {"Wallet"});
                }
            });
        }
        uintmax_t largest = 0;
        for (int i = 0; i < SAVES; ++i) {
            std::vector<ItemWrite> items;
            for (const char* key : {"Wallet", "Stage", "Heroes", "Towers"}) {
                items.push_back({key, value, std::nullopt});
            }
            ASSERT_EQ(store.SaveItems("p", items, i, 10).Result, SaveResult::Saved);
            largest = std::max(largest, fs::file_size(file.string() + "-wal"));
        }
        saving = false;
        for (auto& reader : readers) {
            reader.join();
        }
        // Some 40 MB were written; a checkpoint comes every thousand pages (4 MB), and one that waits for the readers
        // at four thousand.
        EXPECT_LT(largest, uintmax_t{20} << 20);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Server
