/*
 * Checks leaderboards at two levels: through HTTP calls made by signed-in players, and directly on
 * the store, where ties can be built exactly. The HTTP tests post scores first and then read the
 * board back through its different routes, which must agree on one order. The steps within a test
 * build on each other, since a player's best score stays on the board and decides what later
 * answers contain. Ranks count from 0.
 */
#include "Server/ServerFixture.h"

namespace Server {
namespace {

using Engine::Json;

constexpr const char* BOARD = "/v1/leaderboards/highest-stage";

TEST_P(ServerOnEachStore, LeaderboardsRankTheBestScoreOfEachPlayer) {
    std::vector<Session> players;
    for (double score : {10.0, 30.0, 20.0, 30.0}) {
        players.push_back(SignIn());
        Json body = Json::MakeObject();
        body.Set("score", score);
        ASSERT_EQ(Call("POST", std::string(BOARD) + "/scores", body, players.back().Token).Status, 200);
        // Moves the clock on between submissions, so the two scores of 30 are reached at different
        // times. With equal times the tie would fall to the player ids instead.
        Now += 10;
    }
    // A worse score keeps the better one; a better one moves the player up.
    EXPECT_EQ(
        Call("POST", std::string(BOARD) + "/scores", R"({"score": 5})", players[2].Token).Body["score"].AsDouble(),
        20.0);
    // Lifts this player from last to first. The total stays 4 because a new score replaces the
    // player's entry; the order is now players 0 (40), 1 (30), 3 (30), 2 (20).
    Reply first = Call("POST", std::string(BOARD) + "/scores", R"({"score": 40})", players[0].Token);
    EXPECT_EQ(first.Body["rank"].AsInt(), 0);
    EXPECT_EQ(first.Body["total"].AsInt(), 4);

    Reply page = Call("GET", std::string(BOARD) + "/scores?offset=1&limit=2", "", players[0].Token);
    ASSERT_EQ(page.Body["results"].Items().size(), 2u);
    // Equal scores go to whoever reached them first.
    EXPECT_EQ(page.Body["results"].Items()[0]["playerId"].AsString(), players[1].PlayerId);
    EXPECT_EQ(page.Body["results"].Items()[1]["playerId"].AsString(), players[3].PlayerId);
    EXPECT_EQ(page.Body["results"].Items()[1]["rank"].AsInt(), 2);

    Reply around = Call("GET", std::string(BOARD) + "/scores/around?range=1", "", players[2].Token);
    ASSERT_EQ(around.Body["results"].Items().size(), 2u) << "rank 2 and 3; there is no rank 4";
    EXPECT_EQ(around.Body["results"].Items()[1]["playerId"].AsString(), players[2].PlayerId);

    EXPECT_EQ(
        Call("GET", std::string(BOARD) + "/versions/current/scores/player", "", players[3].Token).Body["rank"].AsInt(),
        2);
    // An id without an entry does not fail the whole request: it comes back in a list of its own,
    // beside the results found.
    Json ids = Json::MakeObject();
    ids.Set("playerIds", Json::MakeArray({players[1].PlayerId, "nobody"}));
    Reply some = Call("POST", std::string(BOARD) + "/scores/players", ids, players[0].Token);
    EXPECT_EQ(some.Body["results"].Items().size(), 1u);
    EXPECT_EQ(some.Body["notFoundPlayerIds"].Items()[0].AsString(), "nobody");
}

TEST_P(ServerOnEachStore, LeaderboardRefusals) {
    Session player = SignIn();
    // The two EntryNotFound cases rely on the player having no score yet, so no accepted score may
    // be posted before the loop. 1e999 is beyond what a double can hold, while 1e308 fits in one
    // and is refused for its size.
    struct Case {
        const char* Method;
        std::string Path;
        const char* Body;
        const char* Kind;
    } cases[] = {
        {"GET", std::string(BOARD) + "/scores/player", "", "EntryNotFound"},
        {"GET", std::string(BOARD) + "/scores/around", "", "EntryNotFound"},
        {"GET", std::string(BOARD) + "/versions/old/scores/player", "", "NotFound"},
        {"GET", "/v1/leaderboards/made-up/scores", "", "LeaderboardNotFound"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": "lots"})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": 1e999})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": 1e308})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": 100001})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": -3})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": 0})", "MalformedRequest"},
        {"POST", std::string(BOARD) + "/scores", R"({"score": 7.5})", "MalformedRequest"},
        {"GET", std::string(BOARD) + "/scores?limit=many", "", "MalformedRequest"},
        {"GET", std::string(BOARD) + "/scores?offset=1000001", "", "MalformedRequest"},
        {"GET", std::string(BOARD) + "/scores?offset=-1", "", "MalformedRequest"},
        {"GET", std::string(BOARD) + "/scores?limit=0", "", "MalformedRequest"},
        {"GET", std::string(BOARD) + "/scores?limit=-5", "", "MalformedRequest"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Call(test.Method, test.Path, test.Body, player.Token).ErrorKind(), test.Kind) << test.Path;
    }
    EXPECT_EQ(Call("GET", std::string(BOARD) + "/scores", "", "").ErrorKind(), "InvalidToken");
    // None of the refused scores above may have left an entry. This has to be read before the
    // accepted posts below.
    EXPECT_EQ(Call("GET", std::string(BOARD) + "/scores", "", player.Token).Body["total"].AsInt(), 0);
    EXPECT_EQ(Call("GET", std::string(BOARD) + "/scores?limit=500", "", player.Token).Body["limit"].AsInt(), 100)
        << "a limit beyond a page is taken as a page";

    // A whole stage number is taken however the client writes it.
    EXPECT_EQ(Call("POST", std::string(BOARD) + "/scores", R"({"score": 12.0})", player.Token).Body["score"].AsInt(),
              12);
    // The highest score taken, one below the refused 100001. It must follow the 12, as the best
    // score is what is answered: the other way round, the 12 would be answered with 100000.
    EXPECT_EQ(Call("POST", std::string(BOARD) + "/scores", R"({"score": 100000})", player.Token).Body["score"].AsInt(),
              100000);
}

// Every page is a stretch of one order (score down, then who reached it first, then the player's id), and each
// entry's rank is its place in it, the same as the player's own standing says.
TEST_P(StoreTest, PagesAndStandingsRankTiesAlike) {
    constexpr int PLAYERS = 30;
    for (int i = 0; i < PLAYERS; ++i) {
        // 7 and 30 share no factor, so each number from 0 to 29 comes up once, out of order: 0, 7,
        // 14, 21, 28, 5 and so on.
        int shuffled = (i * 7) % PLAYERS;
        std::string id = "p" + std::to_string(100 + shuffled);
        Store->CreatePlayer(id, 0);
        // Score and time together repeat every 12 numbers, so p100, p112 and p124 all have score 0
        // at time 0 and only their ids set them apart.
        Store->SubmitScore("board", id, shuffled % 4, shuffled % 3);
    }
    // Would top the first board if the two were mixed, and would make its count 31 if entries were
    // counted across boards.
    Store->SubmitScore("other", "p100", 99, 0);
    ASSERT_EQ(Store->ScoreCount("board"), PLAYERS);

    std::vector<ScoreEntry> walked;
    // The offsets run 0, 7, up to 35: the page at 28 holds only two entries, and the one at 35
    // lies past the end and must add none.
    for (int64_t offset = 0; offset < PLAYERS + 7; offset += 7) {
        for (const ScoreEntry& entry : Store->Scores("board", offset, 7)) {
            EXPECT_EQ(entry.Rank, static_cast<int64_t>(walked.size()));
            walked.push_back(entry);
        }
    }
    ASSERT_EQ(walked.size(), static_cast<size_t>(PLAYERS));
    for (size_t i = 1; i < walked.size(); ++i) {
        const ScoreEntry& a = walked[i - 1];
        const ScoreEntry& b = walked[i];
        // The comparison is strict, so an entry that appeared on two neighbouring pages would fail
        // here too.
        EXPECT_TRUE(a.Score > b.Score || (a.Score == b.Score && (a.Updated < b.Updated ||
                                                                 (a.Updated == b.Updated && a.PlayerId < b.PlayerId))))
            << a.PlayerId << " before " << b.PlayerId;
    }
    for (const ScoreEntry& entry : walked) {
        EXPECT_EQ(Store->PlayerScore("board", entry.PlayerId)->Rank, entry.Rank) << entry.PlayerId;
    }
    // The same player stands at rank 22 on the first board, behind the 22 players with scores of 1
    // to 3.
    EXPECT_EQ(Store->PlayerScore("other", "p100")->Rank, 0) << "boards rank apart";
}

}  // namespace
}  // namespace Server
