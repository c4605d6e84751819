#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Server/ServerFixture.h"

namespace Server {
namespace {

using Engine::Json;

TEST_P(ServerOnEachStore, AnonymousSignInCreatesResumesAndSignsOut) {
    Session first = SignIn();
    EXPECT_EQ(first.Token.size(), 64u) << "256 bits as hex";

    Session resumed = SignIn(first.Token);
    EXPECT_EQ(resumed.PlayerId, first.PlayerId);
    EXPECT_NE(resumed.Token, first.Token);
    EXPECT_EQ(Call("GET", "/v1/players/" + first.PlayerId, "", first.Token).Status, 401) << "the old token is spent";

    Reply info = Call("GET", "/v1/players/" + first.PlayerId, "", resumed.Token);
    ASSERT_EQ(info.Status, 200);
    EXPECT_EQ(info.Body["createdAt"].AsInt64(), Now.load());
    EXPECT_TRUE(info.Body["name"].IsNull());

    EXPECT_EQ(Call("POST", "/v1/auth/signout", "", resumed.Token).Status, 200);
    EXPECT_EQ(Call("GET", "/v1/players/" + first.PlayerId, "", resumed.Token).ErrorKind(), "InvalidToken");

    EXPECT_NE(SignIn().PlayerId, first.PlayerId) << "no token makes a new player";
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous", R"({"createAccount": false})").ErrorKind(), "AccountNotFound");
}

// A client that quits before it stores the new token still holds the old one: it resumes the same player once more,
// for a while.
TEST_P(ServerOnEachStore, AReplacedTokenResumesItsPlayerOnceWithinTenMinutes) {
    auto resume = [this](const std::string& token) {
        return Call("POST", "/v1/auth/anonymous",
                    Json::Parse(R"({"createAccount": false, "sessionToken": ")" + token + "\"}"));
    };
    Session first = SignIn();
    Session resumed = SignIn(first.Token);
    Now += 9 * 60 * 1000;
    Session again = SignIn(first.Token);
    EXPECT_EQ(again.PlayerId, first.PlayerId);
    EXPECT_NE(again.Token, resumed.Token);
    EXPECT_EQ(Call("GET", "/v1/players/" + first.PlayerId, "", first.Token).Status, 401);
    EXPECT_EQ(Call("GET", "/v1/players/" + first.PlayerId, "", resumed.Token).Status, 200) << "both new tokens work";
    EXPECT_EQ(resume(first.Token).ErrorKind(), "InvalidToken") << "good once";
    EXPECT_EQ(resume(again.Token).Status, 200);

    Session late = SignIn();
    SignIn(late.Token);
    Now += 11 * 60 * 1000;
    EXPECT_EQ(resume(late.Token).ErrorKind(), "InvalidToken") << "past its ten minutes";

    // Signing out with the new token spends the old one's last resume too.
    Session leaving = SignIn();
    Session replacement = SignIn(leaving.Token);
    ASSERT_EQ(Call("POST", "/v1/auth/signout", "", replacement.Token).Status, 200);
    EXPECT_EQ(resume(leaving.Token).ErrorKind(), "InvalidToken");

    Session doomed = SignIn();
    Session replaced = SignIn(doomed.Token);
    ASSERT_EQ(Call("DELETE", "/v1/players/" + doomed.PlayerId, "", replaced.Token).Status, 200);
    EXPECT_EQ(resume(doomed.Token).ErrorKind(), "AccountDeleted") << "a deleted player resumes nowhere";
}

// Clients racing with one replaced token: one of them resumes the player, the others are refused.
TEST_P(ServerOnEachStore, AReplacedTokenResumesOnceWhateverRaces) {
    constexpr int CLIENTS = 8;
    Session first = SignIn();
    SignIn(first.Token);
    int port = Port();
    std::atomic<int> resumed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < CLIENTS; ++t) {
        threads.emplace_back([&] {
            HttpClient client("127.0.0.1", port);
            auto result = client.Post("/v1/auth/anonymous",
                                      R"({"createAccount": false, "sessionToken": ")" + first.Token + "\"}");
            resumed += result && result->Status == 200;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(resumed.load(), 1);
}

// One address makes so many new players a minute, whichever server it asks; resuming is not limited.
TEST_P(ServerOnEachStore, NewAnonymousPlayersAreLimitedPerAddress) {
    StopServer();
    AuthPerMinute = 3;
    Start();
    auto refusal = [this] {
        Reply reply = Call("POST", "/v1/auth/anonymous", "{}");
        EXPECT_EQ(reply.Status, 429);
        EXPECT_EQ(reply.Body["error"]["code"].AsInt(), 15);
        return reply.ErrorKind();
    };
    std::vector<Session> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(SignIn());
    }
    EXPECT_EQ(refusal(), "TooManyRequests");
    HttpClient elsewhere("127.0.0.1", Port());
    elsewhere.FromAddress("127.0.0.2");  // another address of the loopback
    auto other = elsewhere.Post("/v1/auth/anonymous", "{}");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Status, 200) << "another address has a bucket of its own";
    Session resumed = SignIn(made[0].Token);
    EXPECT_EQ(resumed.PlayerId, made[0].PlayerId) << "a returning player is never held back";
    Json platform = Json::MakeObject();
    platform.Set("code", PlatformCode("acc-1"));
    EXPECT_EQ(Call("POST", "/v1/auth/platform", platform).Status, 200) << "a platform account is its own limit";

    Now += 20'000;  // a third of a minute: one more
    SignIn();
    EXPECT_EQ(refusal(), "TooManyRequests");
    Now += 60'000;
    for (int i = 0; i < 3; ++i) {
        SignIn();
    }
    EXPECT_EQ(refusal(), "TooManyRequests") << "the bucket holds a minute's worth at most";
}

// Players who hold nothing and have not come back for the set time go, with their sessions; anyone who holds
// anything, or came back, stays.
TEST_P(ServerOnEachStore, PlayersWhoNeverCameBackAreRemoved) {
    Session gone = SignIn();
    Session named = SignIn();
    ASSERT_EQ(Call("PUT", "/v1/players/" + named.PlayerId + "/name", R"({"name": "Ember"})", named.Token).Status, 200);
    Session saved = SignIn();
    ASSERT_EQ(Call("POST", Items(saved), R"({"items": {"Stage": 1}})", saved.Token).Status, 200);
    Session scored = SignIn();
    ASSERT_EQ(Call("POST", "/v1/leaderboards/highest-stage/scores", R"({"score": 3})", scored.Token).Status, 200);
    Session linked = SignIn();
    Json code = Json::MakeObject();
    code.Set("code", PlatformCode("acc-1"));
    ASSERT_EQ(Call("POST", "/v1/auth/link", code, linked.Token).Status, 200);
    Session returning = SignIn();
    Session recent = SignIn();

    Now += int64_t{29} * 24 * 3600 * 1000;
    returning = SignIn(returning.Token);
    Now += int64_t{2} * 24 * 3600 * 1000;
    Session fresh = SignIn();
    EXPECT_EQ(SweepAbandoned(), 2) << "the empty one and the one seen last 31 days ago";
    EXPECT_FALSE(Store().FindPlayer(gone.PlayerId));
    EXPECT_FALSE(Store().FindPlayer(recent.PlayerId));
    EXPECT_FALSE(Store().FindSession(Secrets::Sha256Hex(gone.Token), Now.load())) << "its sessions went too";
    for (const Session& kept : {named, saved, scored, linked, returning, fresh}) {
        EXPECT_TRUE(Store().FindPlayer(kept.PlayerId)) << kept.PlayerId;
    }
    EXPECT_EQ(SweepAbandoned(), 0);

    // The server sweeps as it starts.
    Now += int64_t{31} * 24 * 3600 * 1000;
    StopServer();
    Start();
    for (int i = 0; i < 200 && Store().FindPlayer(fresh.PlayerId); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(Store().FindPlayer(fresh.PlayerId));
    EXPECT_FALSE(Store().FindPlayer(returning.PlayerId));
    EXPECT_TRUE(Store().FindPlayer(saved.PlayerId));
}

TEST_P(ServerOnEachStore, SessionsExpire) {
    Session session = SignIn();
    Now += int64_t{30} * 24 * 3600 * 1000;
    Reply reply = Call("GET", "/v1/players/" + session.PlayerId, "", session.Token);
    EXPECT_EQ(reply.Status, 401);
    EXPECT_EQ(reply.Body["error"]["code"].AsInt(), 51);
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous",
                   Json::Parse(R"({"createAccount": false, "sessionToken": ")" + session.Token + "\"}"))
                  .ErrorKind(),
              "InvalidToken");
}

TEST_P(ServerOnEachStore, NamesGetAFourDigitSuffix) {
    Session session = SignIn();
    std::string path = "/v1/players/" + session.PlayerId;
    Reply renamed = Call("PUT", path + "/name", R"({"name": "Ember"})", session.Token);
    ASSERT_EQ(renamed.Status, 200);
    std::string name = renamed.Body["name"].AsString();
    EXPECT_EQ(name.size(), 10u);
    EXPECT_TRUE(name.starts_with("Ember#"));
    EXPECT_EQ(Call("GET", path, "", session.Token).Body["name"].AsString(), name);

    for (const char* bad : {R"({"name": ""})", R"({"name": "a#b"})", R"({"name": "tab\there"})",
                            R"({"name": "0123456789012345678901234567890123"})", R"({"name": 5})"}) {
        Reply reply = Call("PUT", path + "/name", bad, session.Token);
        EXPECT_EQ(reply.Status, 400) << bad;
    }
    // Shown on every other player's leaderboard, a name may not turn the text around it.
    for (const char* bad :
         {R"(\u202eevil)", R"(a\u202ab)", R"(a\u202c)", R"(\u2066x\u2069)", R"(\u2067x)", R"(x\u200e)", R"(x\u200f)",
          R"(x\u061c)", R"(bell\u0007)", R"(next\u0085line)", R"(\u007f)"}) {
        Reply reply = Call("PUT", path + "/name", std::string(R"({"name": ")") + bad + "\"}", session.Token);
        EXPECT_EQ(reply.ErrorKind(), "InvalidName") << bad;
    }
    // Nor be blank, or hide characters that show nothing, which pass one name off as another or as none.
    for (const char* bad :
         {R"( )", R"(   )", R"(\u3000\u3000)", R"(\u00a0)", R"(\u2800\u2800\u2800)", R"(\u200b)", R"(Ember\u200b)",
          R"(Em\u200dber)", R"(\u2060x)", R"(\ufeffEmber)", R"(\u3164\u3164)", R"(Ember\u00ad)", R"(\udb40\udc41x)"}) {
        Reply reply = Call("PUT", path + "/name", std::string(R"({"name": ")") + bad + "\"}", session.Token);
        EXPECT_EQ(reply.ErrorKind(), "InvalidName") << bad;
    }
    Reply foreign = Call("PUT", path + "/name", R"({"name": "\u05e9\u05dc\u05d5\u05dd Ærø"})", session.Token);
    EXPECT_EQ(foreign.Status, 200) << "letters of any script are names";
    name = foreign.Body["name"].AsString();
    EXPECT_EQ(Call("GET", path, "", session.Token).Body["name"].AsString(), name);
}

TEST_P(ServerOnEachStore, PlatformSignInAndLinking) {
    auto code = [this](const std::string& account, bool force = false) {
        Json body = Json::MakeObject();
        body.Set("code", PlatformCode(account));
        body.Set("forceLink", force);
        return body;
    };
    Session player = SignIn();
    ASSERT_EQ(Call("POST", "/v1/auth/link", code("acc-1"), player.Token).Status, 200);

    Reply info = Call("GET", "/v1/players/" + player.PlayerId, "", player.Token);
    ASSERT_EQ(info.Body["identities"].Items().size(), 1u);
    EXPECT_EQ(info.Body["identities"].Items()[0]["typeId"].AsString(), "android");
    EXPECT_EQ(info.Body["identities"].Items()[0]["externalId"].AsString(), "acc-1");

    // Another install signs in with the same platform account and gets the same player.
    Reply other = Call("POST", "/v1/auth/platform", code("acc-1"));
    ASSERT_EQ(other.Status, 200);
    EXPECT_EQ(other.Body["playerId"].AsString(), player.PlayerId);

    Session second = SignIn();
    Reply taken = Call("POST", "/v1/auth/link", code("acc-1"), second.Token);
    EXPECT_EQ(taken.ErrorKind(), "AccountAlreadyLinked");
    EXPECT_EQ(taken.Status, 409);

    EXPECT_EQ(Call("POST", "/v1/auth/link", code("acc-2"), player.Token).ErrorKind(), "LinkLimitExceeded");

    // A forced link moves the account to the player who asks.
    EXPECT_EQ(Call("POST", "/v1/auth/link", code("acc-1", true), second.Token).Status, 200);
    EXPECT_EQ(Call("POST", "/v1/auth/platform", code("acc-1")).Body["playerId"].AsString(), second.PlayerId);

    Json fresh = code("acc-3");
    fresh.Set("createAccount", false);
    EXPECT_EQ(Call("POST", "/v1/auth/platform", fresh).ErrorKind(), "AccountNotFound");
}

TEST_P(ServerOnEachStore, PlatformCodesAreVerifiedAndGoodOnce) {
    Session player = SignIn();
    std::string spent = PlatformCode("acc-9");
    Json first = Json::MakeObject();
    first.Set("code", spent);
    ASSERT_EQ(Call("POST", "/v1/auth/platform", first).Status, 200);
    std::string shouted = spent;
    std::transform(shouted.begin() + static_cast<long>(shouted.rfind('.')), shouted.end(),
                   shouted.begin() + static_cast<long>(shouted.rfind('.')), ::toupper);

    std::string good = PlatformCode("acc-1");
    PlatformSigner stranger;
    std::string withoutNonce = "android.acc-1." + std::to_string(Now.load() + 60'000);
    struct Case {
        const char* What;
        std::string Code;
    } cases[] = {
        {"spent", spent},
        {"spent, its signature in capitals", shouted},
        {"expired", PlatformCode("acc-1", -1)},
        {"too long-lived", PlatformCode("acc-1", 3600'000)},
        {"signed with another key", PlatformCode("acc-1", 60'000, &stranger)},
        {"account changed", "android.acc-2" + good.substr(good.find('.', 8))},
        {"no nonce", withoutNonce + "." + Platform.SignatureHex(withoutNonce)},
        {"made up", "android.acc-1.1.ab.deadbeef"},
        {"no dots", "nonsense"},
    };
    for (const Case& test : cases) {
        Json body = Json::MakeObject();
        body.Set("code", test.Code);
        EXPECT_EQ(Call("POST", "/v1/auth/platform", body).ErrorKind(), "InvalidPlatformCode") << test.What;
        EXPECT_EQ(Call("POST", "/v1/auth/link", body, player.Token).ErrorKind(), "InvalidPlatformCode") << test.What;
    }
    EXPECT_TRUE(Call("GET", "/v1/players/" + player.PlayerId, "", player.Token).Body["identities"].Items().empty());
}

TEST_F(ServerTest, WithoutAKeyPlatformSignInIsOff) {
    StopServer();
    PlatformPublicKey = "";
    Start();
    Json body = Json::MakeObject();
    body.Set("code", PlatformCode("acc-1"));
    EXPECT_EQ(Call("POST", "/v1/auth/platform", body).ErrorKind(), "PlatformSignInDisabled");
}

/// A player's call whose pattern, by a slip, names no player.
class PathWithoutAPlayer : public ServerTest {
protected:
    void AddRoutes(Service& service) override {
        service.Add({"GET", "/v1/own", Access::Player, [](Server::Call&) { return Json::MakeObject(); }});
    }
};

// Such a call is nobody's, so it fails closed: no signed-in player may make it.
TEST_F(PathWithoutAPlayer, IsForbiddenToEveryPlayer) {
    Session player = SignIn();
    Reply reply = Call("GET", "/v1/own", "", player.Token);
    EXPECT_EQ(reply.Status, 403);
    EXPECT_EQ(reply.ErrorKind(), "Forbidden");
}

TEST(ServiceSettings, APlatformKeyThatIsNoPublicKeyIsRefusedAtStart) {
    auto folder = ScratchFolder();
    SqliteStore store(folder / "server.db");
    for (const char* key : {"not hex", "abcd", "-----BEGIN PRIVATE KEY-----"}) {
        Settings settings;
        settings.PlatformPublicKey = key;
        EXPECT_THROW(Service(store, settings), std::invalid_argument) << key;
    }
    std::filesystem::remove_all(folder);
}

TEST_P(ServerOnEachStore, DeletingTheAccountRemovesItsItemsAndScores) {
    Session gone = SignIn();
    Session kept = SignIn();
    for (const Session& session : {gone, kept}) {
        ASSERT_EQ(Call("POST", Items(session), R"({"items": {"wallet": {"gold": 5}}})", session.Token).Status, 200);
        ASSERT_EQ(Call("POST", "/v1/leaderboards/highest-stage/scores", R"({"score": 7})", session.Token).Status, 200);
    }
    Session replaced = SignIn(gone.Token);
    EXPECT_EQ(Call("DELETE", "/v1/players/" + gone.PlayerId, "", replaced.Token).Status, 200);
    EXPECT_EQ(Call("GET", "/v1/players/" + gone.PlayerId, "", replaced.Token).ErrorKind(), "AccountDeleted")
        << "its sessions went too, and say why";
    // The player's other phone, on a token of the account, is told so rather than given a new player for the progress
    // it holds, though it asks for one; its token of before the last resume is known as well.
    for (const std::string& token : {replaced.Token, gone.Token}) {
        Json body = Json::MakeObject();
        body.Set("sessionToken", token);
        body.Set("createAccount", true);
        EXPECT_EQ(Call("POST", "/v1/auth/anonymous", body).ErrorKind(), "AccountDeleted");
    }

    Reply scores = Call("GET", "/v1/leaderboards/highest-stage/scores", "", kept.Token);
    ASSERT_EQ(scores.Body["results"].Items().size(), 1u);
    EXPECT_EQ(scores.Body["results"].Items()[0]["playerId"].AsString(), kept.PlayerId);
    EXPECT_EQ(AllValues(kept), Json::Parse(R"({"wallet": {"gold": 5}})"));

    // A new sign-in does not bring the old items back.
    Session next = SignIn();
    EXPECT_TRUE(AllValues(next).Members().empty());
}

TEST_P(ServerOnEachStore, NotificationsAndRemoteConfiguration) {
    Session player = SignIn();
    EXPECT_TRUE(Call("GET", "/v1/players/" + player.PlayerId, "", player.Token).Body["lastNotificationDate"].IsNull());
    Json empty = Call("GET", "/v1/config").Body;
    EXPECT_TRUE(empty["config"].IsObject() && empty["config"].Members().empty());

    // The live team's side, straight on the database the server uses.
    {
        auto store = OpenStore();
        store->AddNotification({0, "case-7", "Welcome back", player.PlayerId, "info", Now.load() - 5});
        store->SetConfig(R"({"towerCost": 120})", Now.load());
    }
    Reply notes = Call("GET", "/v1/players/" + player.PlayerId + "/notifications", "", player.Token);
    ASSERT_EQ(notes.Body["notifications"].Items().size(), 1u);
    const Json& note = notes.Body["notifications"].Items()[0];
    EXPECT_EQ(note["message"].AsString(), "Welcome back");
    EXPECT_EQ(note["caseId"].AsString(), "case-7");
    EXPECT_EQ(note["createdAt"].AsString(), std::to_string(Now.load() - 5));
    EXPECT_EQ(Call("GET", "/v1/players/" + player.PlayerId, "", player.Token).Body["lastNotificationDate"].AsString(),
              std::to_string(Now.load() - 5));
    EXPECT_EQ(Call("GET", "/v1/config").Body["config"]["towerCost"].AsInt(), 120);
}

// The log is read by operators and kept by hosts: no token, code or key may reach it, in success or failure.
TEST_F(ServerTest, NoSecretIsLogged) {
    auto logFile = _folder / "log.txt";
    int saved = dup(STDERR_FILENO);
    FILE* log = std::fopen(logFile.c_str(), "w");
    dup2(fileno(log), STDERR_FILENO);

    Session player = SignIn();
    Session resumed = SignIn(player.Token);
    std::string code = PlatformCode("acc-1");
    Json link = Json::MakeObject();
    link.Set("code", code);
    Call("POST", "/v1/auth/link", link, resumed.Token);
    Call("POST", "/v1/auth/platform", link);
    std::string madeUp(64, 'f');
    Call("GET", "/v1/players/" + player.PlayerId, "", madeUp);
    Call("POST", Items(resumed), "{broken", resumed.Token);
    StopServer();  // the log line of each request is written after its answer

    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(log);
    std::ifstream in(logFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("/v1/auth/link"), std::string::npos) << "the requests were logged";
    for (const std::string& secret : {player.Token, resumed.Token, code, code.substr(code.rfind('.') + 1), madeUp}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace Server
