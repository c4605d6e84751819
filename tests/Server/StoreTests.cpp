#include <gmock/gmock.h>
#include <libpq-fe.h>

#include <future>

#include "Server/ServerFixture.h"

namespace Server {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> Keys(IStore& store, const std::string& player) {
    std::vector<std::string> keys;
    for (const Item& item : store.ListKeys(player)) keys.push_back(item.Key);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ServerOnEachStore, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

// A player's every row goes with the player, and nobody else's does.
TEST_P(StoreTest, DeletingAPlayerTakesEveryRowOfTheirsAndNoOneElses) {
    for (const char* id : {"gone", "kept"}) {
        Store->CreatePlayer(id, 100);
        Store->SetPlayerName(id, std::string(id) + "#0001");
        Store->AddSession(std::string("live-") + id, id, 1000, 100);
        Store->AddSession(std::string("old-") + id, id, 1000, 100);
        ASSERT_EQ(Store->ResumeSession(std::string("old-") + id, std::string("new-") + id, 1000, 500, 100), id);
        ASSERT_EQ(Store->Link(id, {"android", id}, false), LinkResult::Linked);
        ASSERT_EQ(Store->SaveItems(id, {{"wallet", "{\"gold\":1}"}}, 100, 10).Result, SaveResult::Saved);
        Store->SubmitScore("board", id, 3, 100);
        Store->AddNotification({0, "case", "hello", id, "info", 100});
    }
    Store->DeletePlayer("gone");

    EXPECT_FALSE(Store->FindPlayer("gone"));
    EXPECT_FALSE(Store->FindSession("live-gone", 200));
    EXPECT_FALSE(Store->FindSession("new-gone", 200));
    EXPECT_FALSE(Store->ResumeSession("old-gone", "again-gone", 1000, 500, 200));
    EXPECT_FALSE(Store->FindIdentityOwner({"android", "gone"}));
    EXPECT_TRUE(Store->LoadItems("gone", {}).empty());
    EXPECT_FALSE(Store->PlayerScore("board", "gone"));
    EXPECT_TRUE(Store->Notifications("gone").empty());

    auto kept = Store->FindPlayer("kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->CreatedAt, 100);
    EXPECT_EQ(kept->Name, "kept#0001");
    ASSERT_EQ(kept->Identities.size(), 1u);
    EXPECT_EQ(kept->Identities[0].ExternalId, "kept");
    EXPECT_EQ(Store->FindSession("live-kept", 200), "kept");
    EXPECT_EQ(Store->ResumeSession("old-kept", "again-kept", 1000, 500, 200), "kept");
    EXPECT_EQ(Store->ScoreCount("board"), 1);
    EXPECT_EQ(Store->PlayerScore("board", "kept")->Rank, 0);
    EXPECT_EQ(Store->Notifications("kept").size(), 1u);

    // The tokens of the deleted player are known as theirs, the replaced one too, for a year past each one's end.
    for (const char* token : {"live-gone", "new-gone", "old-gone"}) EXPECT_TRUE(Store->IsDeletedSession(token, 200));
    EXPECT_FALSE(Store->IsDeletedSession("live-kept", 200));
    EXPECT_TRUE(Store->IsDeletedSession("live-gone", 1000 + DELETED_TOKENS_KEPT - 1));
    EXPECT_FALSE(Store->IsDeletedSession("live-gone", 1000 + DELETED_TOKENS_KEPT));
}

TEST_P(StoreTest, SessionsExpireAndReplacedOnesResumeOnceUntilTheSoonerOfTheirTwoEnds) {
    Store->CreatePlayer("p", 0);
    for (const char* token : {"a1", "a2", "b1", "b2", "c"}) {
        Store->AddSession(token, "p", 1000, 0);
    }
    EXPECT_EQ(Store->FindSession("a1", 999), "p");
    EXPECT_FALSE(Store->FindSession("a1", 1000));
    EXPECT_FALSE(Store->FindSession("nobody's", 0));

    // A live token resumes into a new session and is replaced; a replaced one resumes once more, then never.
    EXPECT_EQ(Store->ResumeSession("c", "c2", 2000, 600, 0), "p");
    EXPECT_FALSE(Store->FindSession("c", 10)) << "a replaced session signs nothing in";
    EXPECT_EQ(Store->FindSession("c2", 10), "p");
    EXPECT_EQ(Store->ResumeSession("c", "c3", 2000, 600, 10), "p");
    EXPECT_FALSE(Store->ResumeSession("c", "c4", 2000, 600, 20)) << "good once";
    EXPECT_FALSE(Store->FindSession("c4", 20)) << "a refused resume starts nothing";
    EXPECT_FALSE(Store->ResumeSession("never-issued", "x", 2000, 600, 0));

    for (const char* token : {"a1", "a2"}) {
        Store->ResumeSession(token, std::string(token) + "-new", 9000, 600, 0);  // sooner than its expiry
    }
    for (const char* token : {"b1", "b2"}) {
        Store->ResumeSession(token, std::string(token) + "-new", 9000, 5000, 0);  // later: its own expiry ends it
    }
    EXPECT_EQ(Store->ResumeSession("a1", "a1-again", 9000, 600, 599), "p");
    EXPECT_FALSE(Store->ResumeSession("a2", "a2-again", 9000, 600, 600));
    EXPECT_EQ(Store->ResumeSession("b1", "b1-again", 9000, 5000, 999), "p");
    EXPECT_FALSE(Store->ResumeSession("b2", "b2-again", 9000, 5000, 1000));

    // Ending the new session spends the old token's last resume.
    Store->AddSession("d", "p", 9000, 1000);
    ASSERT_EQ(Store->ResumeSession("d", "d2", 9000, 5000, 1000), "p");
    Store->RemoveSession("d2");
    EXPECT_FALSE(Store->FindSession("d2", 1001));
    EXPECT_FALSE(Store->ResumeSession("d", "d3", 9000, 5000, 1001));
    Store->AddSession("e", "p", 9000, 1001);
    EXPECT_EQ(Store->FindSession("e", 1001), "p");
}

// Another process on the same database sees a token or a code spent by the first.
TEST_P(StoreTest, TokensAndCodesAreSpentForEveryStoreOnTheDatabase) {
    std::unique_ptr<IStore> other = Database->Open();
    Store->CreatePlayer("p", 0);
    Store->AddSession("a", "p", 1000, 0);
    ASSERT_EQ(Store->ResumeSession("a", "a2", 1000, 600, 0), "p");
    EXPECT_EQ(other->ResumeSession("a", "a3", 1000, 600, 1), "p");
    EXPECT_FALSE(Store->ResumeSession("a", "a4", 1000, 600, 2));

    EXPECT_TRUE(Store->SpendPlatformCode("code", 500, 0));
    EXPECT_FALSE(other->SpendPlatformCode("code", 500, 1));
    EXPECT_FALSE(Store->SpendPlatformCode("code", 500, 2));
    EXPECT_TRUE(other->SpendPlatformCode("another", 500, 2));
}

// A bucket is one for every store on the database: what one takes, the other cannot.
TEST_P(StoreTest, BucketsAreSharedAndRefillAMinutesWorthAMinute) {
    std::unique_ptr<IStore> other = Database->Open();
    EXPECT_TRUE(Store->TakeToken("a", 2, 0));
    EXPECT_TRUE(other->TakeToken("a", 2, 0));
    EXPECT_FALSE(Store->TakeToken("a", 2, 1));
    EXPECT_FALSE(other->TakeToken("a", 2, 1));
    EXPECT_TRUE(other->TakeToken("b", 2, 1)) << "buckets are apart";
    EXPECT_TRUE(Store->TakeToken("a", 2, 30'001)) << "one back in half a minute";
    EXPECT_FALSE(other->TakeToken("a", 2, 30'002));
    EXPECT_TRUE(Store->TakeToken("a", 2, 600'000));
    EXPECT_TRUE(Store->TakeToken("a", 2, 600'000));
    EXPECT_FALSE(Store->TakeToken("a", 2, 600'000)) << "full holds a minute's worth, not ten";
}

// Racing resumes of one replaced token: one wins, whichever store it comes through.
TEST_P(StoreTest, OneOfManyRacingResumesOfAReplacedTokenWins) {
    constexpr int RACERS = 8;
    Store->CreatePlayer("p", 0);
    Store->AddSession("a", "p", 100'000, 0);
    ASSERT_EQ(Store->ResumeSession("a", "a-new", 100'000, 50'000, 0), "p");
    std::vector<std::unique_ptr<IStore>> stores;
    for (int i = 0; i < RACERS; ++i) {
        stores.push_back(Database->Open());
    }
    std::atomic<int> won = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < RACERS; ++i) {
        threads.emplace_back([&, i] {
            won += stores[i]->ResumeSession("a", "racer-" + std::to_string(i), 100'000, 50'000, 1).has_value();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(won.load(), 1);
}

TEST_P(StoreTest, LinkingHoldsOneOwnerPerAccountAndOneAccountPerPlatform) {
    for (const char* id : {"p", "q"}) Store->CreatePlayer(id, 0);
    struct Case {
        const char* What;
        const char* Player;
        Identity Account;
        bool Force;
        LinkResult Result;
        const char* Owner;
    } cases[] = {
        {"a first link", "p", {"android", "1"}, false, LinkResult::Linked, "p"},
        {"the same again", "p", {"android", "1"}, false, LinkResult::Linked, "p"},
        {"another player's account", "q", {"android", "1"}, false, LinkResult::AlreadyLinkedToOther, "p"},
        {"a second of one platform", "p", {"android", "2"}, false, LinkResult::LinkLimitReached, nullptr},
        {"another platform", "p", {"ios", "2"}, false, LinkResult::Linked, "p"},
        {"forced", "q", {"android", "1"}, true, LinkResult::Linked, "q"},
        {"forced, but the player holds one", "p", {"ios", "3"}, true, LinkResult::LinkLimitReached, nullptr},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Store->Link(test.Player, test.Account, test.Force), test.Result) << test.What;
        EXPECT_EQ(Store->FindIdentityOwner(test.Account),
                  test.Owner ? std::optional<std::string>(test.Owner) : std::nullopt)
            << test.What;
    }
    EXPECT_EQ(Store->FindPlayer("p")->Identities.size(), 1u) << "the forced link took the android account";
}

TEST_P(StoreTest, ItemsAreWrittenWholeOrNotAtAll) {
    Store->CreatePlayer("p", 0);
    // Text of every kind comes back byte for byte.
    const std::string tricky = R"({"s": "quote \" backslash \\ ' ; -- DROP TABLE items; \u00e9 Ünïcödé 🏰"})";
    ASSERT_EQ(Store->SaveItems("p", {{"b", tricky}, {"a", "1"}, {"c", "[]"}}, 10, 4).Result, SaveResult::Saved);
    ASSERT_EQ(Store->SaveItems("p", {{"a", "2"}}, 20, 4).Result, SaveResult::Saved);

    auto some = Store->LoadItems("p", {"c", "missing", "a", "b"});
    ASSERT_EQ(some.size(), 3u) << "missing keys are left out";
    EXPECT_EQ(some[0].Key, "c") << "in the order asked for";
    EXPECT_EQ(some[1].Key, "a");
    EXPECT_EQ(some[1].Value, "2");
    EXPECT_EQ(some[1].Modified, 20);
    EXPECT_EQ(some[1].Version, 2);
    EXPECT_EQ(some[2].Value, tricky);
    EXPECT_EQ(some[2].Version, 1);
    EXPECT_THAT(Keys(*Store, "p"), ElementsAre("a", "b", "c"));

    // Over the cap, nothing of the save is written, not even its overwrites.
    EXPECT_EQ(Store->SaveItems("p", {{"a", "3"}, {"d", "1"}, {"e", "1"}}, 30, 4).Result, SaveResult::TooManyItems);
    EXPECT_THAT(Keys(*Store, "p"), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Store->LoadItems("p", {"a"})[0].Version, 2);
    EXPECT_EQ(Store->SaveItems("nobody", {{"a", "1"}}, 30, 4).Result, SaveResult::NoSuchPlayer);
    EXPECT_TRUE(Store->LoadItems("nobody", {}).empty());

    EXPECT_TRUE(Store->DeleteItem("p", "b"));
    EXPECT_FALSE(Store->DeleteItem("p", "b"));
    EXPECT_THAT(Keys(*Store, "p"), ElementsAre("a", "c"));
    const std::string big(200'000, 'x');
    ASSERT_EQ(Store->SaveItems("p", {{"big", big}}, 40, 4).Result, SaveResult::Saved);
    EXPECT_EQ(Store->LoadItems("p", {"big"})[0].Value, big);
}

TEST_P(StoreTest, AWriteBasedOnAnotherVersionIsRefusedWhole) {
    Store->CreatePlayer("p", 0);
    SaveOutcome first = Store->SaveItems("p", {{"a", "1"}}, 10, 10);
    ASSERT_EQ(first.Result, SaveResult::Saved);
    ASSERT_EQ(first.Saved.size(), 1u);
    EXPECT_EQ(first.Saved[0].Version, 1);
    EXPECT_EQ(first.Saved[0].Modified, 10);

    SaveOutcome second = Store->SaveItems("p", {{"b", "1", 0}, {"a", "2", 1}}, 20, 10);
    ASSERT_EQ(second.Result, SaveResult::Saved);
    ASSERT_EQ(second.Saved.size(), 2u);
    EXPECT_EQ(second.Saved[0].Key, "b") << "in the order given";
    EXPECT_EQ(second.Saved[0].Version, 1);
    EXPECT_EQ(second.Saved[1].Version, 2);

    // One stale version refuses the whole save, unchecked and fresh keys too; each conflict says what is stored.
    SaveOutcome stale = Store->SaveItems("p", {{"c", "1", 0}, {"a", "3", 1}, {"b", "3"}, {"d", "1", 4}}, 30, 10);
    EXPECT_EQ(stale.Result, SaveResult::WriteConflict);
    ASSERT_EQ(stale.Conflicts.size(), 2u);
    EXPECT_EQ(stale.Conflicts[0].Key, "a");
    EXPECT_EQ(stale.Conflicts[0].Version, 2);
    EXPECT_EQ(stale.Conflicts[1].Key, "d");
    EXPECT_EQ(stale.Conflicts[1].Version, 0) << "absent";
    EXPECT_THAT(Keys(*Store, "p"), ElementsAre("a", "b"));
    EXPECT_EQ(Store->LoadItems("p", {"b"})[0].Value, "1");

    // Writers on two stores, all based on the version they read: exactly one wins, over a stored key (version 2) and
    // over one that none of them found (version 0), which has no row to lock yet.
    auto other = Database->Open();
    IStore* stores[] = {Store.get(), other.get()};
    for (auto [key, read] : {std::pair{"a", int64_t{2}}, std::pair{"fresh", int64_t{0}}}) {
        std::atomic<int> won = 0, refused = 0;
        std::vector<std::thread> writers;
        for (int t = 0; t < 8; ++t) {
            writers.emplace_back([&, t] {
                SaveOutcome outcome = stores[t % 2]->SaveItems("p", {{key, std::to_string(t), read}}, 40, 10);
                if (outcome.Result == SaveResult::Saved) ++won;
                if (outcome.Result == SaveResult::WriteConflict && outcome.Conflicts[0].Version == read + 1) ++refused;
            });
        }
        for (auto& writer : writers) writer.join();
        EXPECT_EQ(won.load(), 1) << key;
        EXPECT_EQ(refused.load(), 7) << key;
    }
}

// No stored text holds a NUL byte (PostgreSQL's cannot): a lookup by one finds nothing, and fails nothing.
TEST_P(StoreTest, LookupsByTextWithANulByteFindNothing) {
    const std::string nul("a\0b", 3);
    Store->CreatePlayer("p", 0);
    ASSERT_EQ(Store->SaveItems("p", {{"a", "1"}}, 0, 10).Result, SaveResult::Saved);
    Store->SubmitScore("board", "p", 1, 0);
    EXPECT_FALSE(Store->FindPlayer(nul));
    EXPECT_TRUE(Store->LoadItems("p", {nul}).empty());
    EXPECT_EQ(Store->LoadItems("p", {nul, "a"}).size(), 1u);
    EXPECT_FALSE(Store->DeleteItem("p", nul));
    EXPECT_FALSE(Store->PlayerScore("board", nul));
    EXPECT_FALSE(Store->FindIdentityOwner({"android", nul}));
    EXPECT_FALSE(Store->FindServiceAccount(nul));
    EXPECT_FALSE(Store->RemoveServiceAccount(nul));
}

// Each entry's rank is the count of those before it: the higher score, then whoever reached it first, then the id.
TEST_P(StoreTest, ScoresRankInOneOrderOnEveryPageAndForEachPlayer) {
    struct Entry {
        const char* Player;
        double Score;
        Millis At;
    } entries[] = {{"e", 5, 10}, {"d", 7, 30}, {"c", 7, 20}, {"b", 7, 20}, {"a", 1.5, 5}, {"f", -2, 1}};
    for (const Entry& entry : entries) {
        Store->CreatePlayer(entry.Player, 0);
        Store->SetPlayerName(entry.Player, std::string(entry.Player) + "#1");
        Store->SubmitScore("board", entry.Player, entry.Score, entry.At);
    }
    Store->SubmitScore("board", "e", 4, 99);  // worse: kept as it was
    Store->SubmitScore("other", "a", 100, 0);

    auto all = Store->Scores("board", 0, 100);
    std::vector<std::string> order;
    for (const ScoreEntry& entry : all) order.push_back(entry.PlayerId);
    EXPECT_THAT(order, ElementsAre("b", "c", "d", "e", "a", "f"));
    EXPECT_EQ(Store->ScoreCount("board"), 6);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Rank, static_cast<int64_t>(i));
        auto own = Store->PlayerScore("board", all[i].PlayerId);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->Rank, all[i].Rank) << all[i].PlayerId;
        EXPECT_EQ(own->Name, all[i].PlayerId + "#1");
        EXPECT_EQ(own->Score, all[i].Score);
        EXPECT_EQ(own->Updated, all[i].Updated);
    }
    EXPECT_EQ(Store->PlayerScore("board", "e")->Score, 5);
    EXPECT_EQ(Store->PlayerScore("board", "e")->Updated, 10);

    auto page = Store->Scores("board", 2, 3);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].PlayerId, "d");
    EXPECT_EQ(page[0].Rank, 2);
    EXPECT_EQ(page[2].Rank, 4);
    EXPECT_TRUE(Store->Scores("board", 6, 10).empty());
    EXPECT_EQ(Store->PlayerScore("other", "a")->Rank, 0);
    EXPECT_FALSE(Store->PlayerScore("board", "nobody"));
    EXPECT_EQ(Store->ScoreCount("empty"), 0);
}

TEST_P(StoreTest, NotificationsComeInTheirOrderAndTheConfigurationIsReplacedWhole) {
    Store->CreatePlayer("p", 0);
    EXPECT_TRUE(Store->Notifications("p").empty());
    int64_t later = Store->AddNotification({0, "case-2", "second", "p", "info", 200});
    int64_t sooner = Store->AddNotification({0, "case-1", "first", "p", "reward", 100});
    EXPECT_NE(later, sooner);
    auto notes = Store->Notifications("p");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Id, sooner);
    EXPECT_EQ(notes[0].CaseId, "case-1");
    EXPECT_EQ(notes[0].Message, "first");
    EXPECT_EQ(notes[0].Type, "reward");
    EXPECT_EQ(notes[0].PlayerId, "p");
    EXPECT_EQ(notes[1].CreatedAt, 200);

    EXPECT_FALSE(Store->Config());
    Store->SetConfig(R"({"a": 1})", 5);
    Store->SetConfig(R"({"b": 2})", 6);
    EXPECT_EQ(Store->Config(), (std::pair<std::string, Millis>{R"({"b": 2})", 6}));
}

// Two stores on one database stand for two server processes: their calls race, and each call stays whole.
TEST_P(StoreTest, CallsOfTwoStoresOnOneDatabaseStayWhole) {
    auto other = Database->Open();
    IStore* stores[] = {Store.get(), other.get()};
    Store->CreatePlayer("p", 0);
    ASSERT_EQ(Store->SaveItems("p", {{"shared", "0"}}, 0, 100).Result, SaveResult::Saved);
    constexpr int THREADS = 8, SAVES = 25, CAP = 20;
    std::vector<std::thread> threads;
    std::atomic<int> added = 0, rewritten = 0;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < SAVES; ++i) {
                // Half the writers add keys of their own until the cap refuses them, half rewrite one key.
                std::string key = t % 2 ? "shared" : "t" + std::to_string(t) + "-" + std::to_string(i);
                if (stores[t / 2 % 2]->SaveItems("p", {{key, std::to_string(i)}}, i, CAP).Result == SaveResult::Saved) {
                    ++(t % 2 ? rewritten : added);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Store->ListKeys("p").size(), static_cast<size_t>(CAP)) << "the cap holds across both";
    EXPECT_EQ(added.load(), CAP - 1);
    EXPECT_EQ(rewritten.load(), THREADS / 2 * SAVES);
    EXPECT_EQ(other->LoadItems("p", {"shared"})[0].Version, 1 + rewritten.load()) << "no rewrite was lost";

    // Two players race for one platform account, each through its own store: exactly one gets it.
    for (int round = 0; round < 10; ++round) {
        std::string a = "a" + std::to_string(round), b = "b" + std::to_string(round);
        Store->CreatePlayer(a, 0);
        Store->CreatePlayer(b, 0);
        Identity account{"android", "acc" + std::to_string(round)};
        auto first = std::async(std::launch::async, [&] { return Store->Link(a, account, false); });
        auto second = std::async(std::launch::async, [&] { return other->Link(b, account, false); });
        LinkResult results[] = {first.get(), second.get()};
        EXPECT_EQ(std::count(std::begin(results), std::end(results), LinkResult::Linked), 1) << round;
        EXPECT_EQ(Store->FindIdentityOwner(account), results[0] == LinkResult::Linked ? a : b) << round;
    }
}

/// What is particular to PostgreSQL: the connection, the schema's versions and the pool.
class PostgresStoreTest : public testing::Test {
protected:
    Engine::PostgresDatabase Database;
};

/// A raw connection to the test's database, beside the store's.
struct RawConnection {
    explicit RawConnection(const std::string& uri) : Connection(PQconnectdb(uri.c_str())) {
        EXPECT_EQ(PQstatus(Connection), CONNECTION_OK) << PQerrorMessage(Connection);
    }
    ~RawConnection() { PQfinish(Connection); }
    std::string Run(const char* sql) {
        PGresult* result = PQexec(Connection, sql);
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
            << sql << ": " << PQresultErrorMessage(result);
        std::string value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
        PQclear(result);
        return value;
    }
    PGconn* Connection;
};

// The first store makes the schema, the next ones find it; several may start at once on a new database.
TEST_F(PostgresStoreTest, TheSchemaIsMadeOnceAndKeptAcrossStarts) {
    std::vector<std::future<std::unique_ptr<PostgresStore>>> starting;
    for (int i = 0; i < 4; ++i) {
        starting.push_back(
            std::async(std::launch::async, [&] { return std::make_unique<PostgresStore>(Database.Uri, 2); }));
    }
    for (auto& store : starting) {
        ASSERT_NO_THROW(store.get());
    }
    {
        PostgresStore store(Database.Uri, 2);
        store.CreatePlayer("p", 7);
        ASSERT_EQ(store.SaveItems("p", {{"k", "\"v\""}}, 8, 10).Result, SaveResult::Saved);
    }
    PostgresStore again(Database.Uri, 2);
    EXPECT_EQ(again.FindPlayer("p")->CreatedAt, 7);
    EXPECT_EQ(again.LoadItems("p", {})[0].Value, "\"v\"");

    RawConnection raw(Database.Uri);
    const std::string version = raw.Run("SELECT version FROM schema_version");
    EXPECT_EQ(raw.Run("SELECT COUNT(*) FROM schema_version"), "1");
    raw.Run("UPDATE schema_version SET version = version + 1");
    try {
        PostgresStore newer(Database.Uri, 2);
        ADD_FAILURE() << "a schema newer than the server must stop it";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("newer"));
    }
    raw.Run(("UPDATE schema_version SET version = " + version).c_str());

    // A database of the first version gets the steps since.
    raw.Run("DROP TABLE service_accounts");
    raw.Run("DROP TABLE spent_codes");
    raw.Run("ALTER TABLE replaced_sessions DROP COLUMN successor");
    raw.Run("DROP TABLE rate_limits");
    raw.Run("ALTER TABLE players DROP COLUMN last_seen");
    raw.Run("DROP INDEX scores_rank");
    raw.Run("CREATE INDEX scores_rank ON scores (board, (-score), updated, player)");
    raw.Run("DROP TABLE deleted_sessions");
    raw.Run("UPDATE schema_version SET version = 1");
    PostgresStore migrated(Database.Uri, 2);
    EXPECT_TRUE(migrated.AddServiceAccount({"sa", "hash", 1}));
    EXPECT_TRUE(migrated.SpendPlatformCode("code", 10, 1));
    migrated.AddSession("old", "p", 100, 1);
    EXPECT_EQ(migrated.ResumeSession("old", "new", 100, 50, 1), "p");
    EXPECT_FALSE(migrated.IsDeletedSession("new", 1));
    EXPECT_TRUE(migrated.TakeToken("bucket", 1, 1));
    EXPECT_EQ(migrated.RemoveAbandonedPlayers(1'000'000), 0)
        << "players of an older database are seen at its migration";
    EXPECT_EQ(migrated.FindPlayer("p")->CreatedAt, 7);
    migrated.SubmitScore("board", "p", 3, 1);
    EXPECT_EQ(migrated.Scores("board", 0, 10).size(), 1u);
    EXPECT_THAT(raw.Run("SELECT indexdef FROM pg_indexes WHERE indexname = 'scores_rank'"),
                HasSubstr("INCLUDE (score)"))
        << "the rank index of the latest step";
    EXPECT_EQ(raw.Run("SELECT version FROM schema_version"), version);
}

// A database that takes no writes (a standby, or one set read-only) stops the store at its start, rather than failing
// every sign-in behind a healthy face.
TEST_F(PostgresStoreTest, ADatabaseThatTakesNoWritesStopsTheStoreAtItsStart) {
    {
        PostgresStore made(Database.Uri, 1);
    }
    RawConnection raw(Database.Uri);
    raw.Run(
        ("ALTER DATABASE " + raw.Run("SELECT current_database()") + " SET default_transaction_read_only = on").c_str());
    EXPECT_THROW(PostgresStore(Database.Uri, 1), std::runtime_error);
    raw.Run(
        ("ALTER DATABASE " + raw.Run("SELECT current_database()") + " RESET default_transaction_read_only").c_str());
}

// The sweep of abandoned players races a save of one of them that another server has begun: the save's items are
// acknowledged, so the player stays with them.
TEST_F(PostgresStoreTest, TheSweepOfAbandonedPlayersKeepsOneWhoseSaveItWaitedFor) {
    PostgresStore store(Database.Uri, 2);
    store.CreatePlayer("returning", 0);
    store.CreatePlayer("gone", 0);
    RawConnection saving(Database.Uri);
    saving.Run("BEGIN");
    saving.Run("SELECT 1 FROM players WHERE id = 'returning' FOR NO KEY UPDATE");
    saving.Run("INSERT INTO items (player, key, value, modified, version) VALUES ('returning', 'k', '1', 5, 1)");
    auto sweep = std::async(std::launch::async, [&] { return store.RemoveAbandonedPlayers(1000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the sweep meets the save's lock meanwhile
    saving.Run("COMMIT");
    EXPECT_EQ(sweep.get(), 1);
    EXPECT_FALSE(store.FindPlayer("gone"));
    ASSERT_TRUE(store.FindPlayer("returning"));
    EXPECT_EQ(store.LoadItems("returning", {}).size(), 1u) << "an acknowledged save is kept";
    EXPECT_EQ(store.RemoveAbandonedPlayers(1000), 0) << "and the next sweep finds the items";
}

// Another server's save of the player is under way and takes the last place under the cap: this one waits for it,
// then counts its items, and is refused rather than making one too many.
TEST_F(PostgresStoreTest, TheItemCapHoldsAgainstASaveUnderWayOnAnotherServer) {
    PostgresStore store(Database.Uri, 2);
    store.CreatePlayer("p", 0);
    ASSERT_EQ(store.SaveItems("p", {{"a", "1"}, {"b", "1"}}, 0, 3).Result, SaveResult::Saved);
    RawConnection other(Database.Uri);
    other.Run("BEGIN");
    other.Run("SELECT 1 FROM players WHERE id = 'p' FOR NO KEY UPDATE");
    other.Run("INSERT INTO items (player, key, value, modified, version) VALUES ('p', 'c', '1', 1, 1)");
    auto save = std::async(std::launch::async, [&] { return store.SaveItems("p", {{"d", "1"}}, 2, 3).Result; });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Run("COMMIT");
    EXPECT_EQ(save.get(), SaveResult::TooManyItems);
    EXPECT_EQ(store.ListKeys("p").size(), 3u);
}

// A call that waits for a row does not hold up the calls of other players.
TEST_F(PostgresStoreTest, CallsRunBesideACallThatWaits) {
    PostgresStore store(Database.Uri, 3);
    store.CreatePlayer("busy", 0);
    store.CreatePlayer("idle", 0);
    RawConnection holder(Database.Uri);
    holder.Run("BEGIN");
    holder.Run("SELECT 1 FROM players WHERE id = 'busy' FOR UPDATE");
    auto waiting = std::async(std::launch::async, [&] { return store.SaveItems("busy", {{"k", "1"}}, 1, 10).Result; });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store.SaveItems("idle", {{"k", "1"}}, 1, 10).Result, SaveResult::Saved);
    store.SetConfig("{}", 1);
    EXPECT_TRUE(store.Config());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    holder.Run("COMMIT");
    EXPECT_EQ(waiting.get(), SaveResult::Saved);
    EXPECT_EQ(store.LoadItems("busy", {}).size(), 1u);
}

// Connections that the database ended while they were idle (it restarted, or an operator ended them) are opened
// anew: no call fails for them.
TEST_F(PostgresStoreTest, CallsGoOnAfterTheDatabaseEndedTheConnections) {
    PostgresStore store(Database.Uri, 3);
    store.CreatePlayer("p", 0);
    std::vector<std::future<void>> calls;
    for (int i = 0; i < 3; ++i) {
        calls.push_back(std::async(std::launch::async, [&] { store.FindPlayer("p"); }));
    }
    for (auto& call : calls) call.get();

    RawConnection operatorSession(Database.Uri);
    operatorSession.Run(
        "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the ended sessions' last words arrive
    for (int i = 0; i < 5; ++i) {
        EXPECT_NO_THROW(EXPECT_EQ(store.SaveItems("p", {{"k", std::to_string(i)}}, i, 10).Result, SaveResult::Saved))
            << i;
    }
    EXPECT_EQ(store.LoadItems("p", {"k"})[0].Version, 5);
}

// A save that the database refuses part-way (PostgreSQL's text takes no NUL byte) writes nothing, and the
// connection that ran it serves the next call.
TEST_F(PostgresStoreTest, ASaveRefusedPartWayWritesNothingAndTheConnectionServesOn) {
    PostgresStore store(Database.Uri, 1);
    store.CreatePlayer("p", 0);
    EXPECT_THROW(store.SaveItems("p", {{"a", "1"}, {"b", std::string("x\0y", 3)}, {"c", "1"}}, 1, 10),
                 std::runtime_error);
    EXPECT_TRUE(store.LoadItems("p", {}).empty());
    SaveOutcome saved = store.SaveItems("p", {{"a", "2", 0}}, 2, 10);
    ASSERT_EQ(saved.Result, SaveResult::Saved);
    EXPECT_EQ(saved.Saved[0].Version, 1);
}

// The URI may hold a password; no error that the store raises repeats it.
TEST_F(PostgresStoreTest, ConnectionErrorsNameTheHostAndNeverThePassword) {
    const std::string secret = "s3cret-never-shown";
    const int port = Engine::PostgresCluster::Shared().Port();
    struct Case {
        const char* What;
        std::string Uri;
        const char* Says;
    } cases[] = {
        {"a wrong password", "postgresql://lanternkeep:" + secret + "@127.0.0.1:" + std::to_string(port) + "/postgres",
         "127.0.0.1"},
        {"a URI that does not parse",
         "postgresql://lanternkeep:" + secret + "@127.0.0.1:" + std::to_string(port) + "/postgres?nonsense=%zz" +
             secret,
         "not a valid"},
        {"nobody listening", "postgresql://lanternkeep:" + secret + "@127.0.0.1:1/postgres", "127.0.0.1"},
    };
    for (const Case& test : cases) {
        try {
            PostgresStore store(test.Uri, 1);
            ADD_FAILURE() << test.What << " connected";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.Says)) << test.What;
            EXPECT_THAT(error.what(), Not(HasSubstr("s3cret"))) << test.What;
        }
    }
    PostgresStore good(Database.Uri, 1);
    EXPECT_THAT(good.Description(), HasSubstr("127.0.0.1"));
    EXPECT_THAT(good.Description(), Not(HasSubstr(Engine::PostgresCluster::Shared().Password())));
}

}  // namespace
}  // namespace Server
