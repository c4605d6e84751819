/*
 * Tests how another server signs players in: it trades a service account's key id and secret for a
 * short-lived access token, then uses that token to sign in, create or link a player by custom id.
 * The fixture starts a server on a fresh database, makes an account directly in its store and then
 * talks to it over HTTP. `SignInWithCustomId` fetches its own access token through `Exchange`
 * unless a test hands it one, which is how forged, expired and revoked tokens are tried. Expiry is
 * reached by turning the fixture's clock, not by waiting.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Server/ServerFixture.h"
#include "Server/ServiceAccounts.h"

namespace Server {
namespace {

using Engine::Json;

TEST_P(StoreTest, ServiceAccountsKeepOneAccountAKeyIdUntilItIsRemoved) {
    {
        EXPECT_FALSE(Store->FindServiceAccount("sa-1"));
        ASSERT_TRUE(Store->AddServiceAccount({"sa-1", "hash-1", 5}));
        // Hash and time differ from the first add, so the lookup below also shows that a refused
        // add overwrites nothing.
        EXPECT_FALSE(Store->AddServiceAccount({"sa-1", "hash-2", 6})) << "a taken key id is refused";
        const std::optional<ServiceAccount> found = Store->FindServiceAccount("sa-1");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->SecretHash, "hash-1");
        EXPECT_EQ(found->CreatedAt, 5);
    }
    // The first store is closed before the next one opens, so the account can only come from the
    // database.
    Store.reset();
    auto reopened = Database->Open();
    ASSERT_TRUE(reopened->FindServiceAccount("sa-1")) << "kept in the database";
    EXPECT_TRUE(reopened->RemoveServiceAccount("sa-1"));
    EXPECT_FALSE(reopened->RemoveServiceAccount("sa-1"));
    EXPECT_FALSE(reopened->FindServiceAccount("sa-1"));
}

// The fixture sets no project id, so both paths rely on the default in `Settings` being this
// project.
constexpr const char* EXCHANGE = "/auth/v1/token-exchange?projectId=lanternkeep";
constexpr const char* CUSTOM_ID = "/v1/projects/lanternkeep/authentication/server/custom-id";

/// The claims of a web token, unchecked.
Json Claims(const std::string& token) {
    // Takes what lies between the first and the last dot: in `aa.bbb.cc` these are at 2 and 6,
    // which gives 3 characters from 3 on. The token must have both dots and valid base64 between
    // them, since the decoded value is used without a check.
    size_t first = token.find('.');
    return Json::Parse(*Secrets::FromBase64(token.substr(first + 1, token.rfind('.') - first - 1)));
}

/// On each store, since an account and the players that it signs in are the store's.
class ServiceAccountTest : public ServerOnEachStore {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Account = ServiceAccounts::Create(Store(), Now.load());
    }

    Reply Exchange(const std::string& authorization, const std::string& path = EXCHANGE) {
        HttpHeaders headers;
        if (!authorization.empty()) {
            headers.emplace_back("Authorization", authorization);
        }
        return Send("POST", path, "", headers);
    }
    static std::string Basic(const ServiceAccounts::Credentials& credentials) {
        return "Basic " + Base64(credentials.KeyId + ":" + credentials.Secret);
    }
    // `Secrets` writes the URL alphabet, while Basic authorization takes the standard one with
    // padding. Ten characters get (4 - 2) % 4 = 2 equals signs; eight get (4 - 0) % 4 = 0, where
    // the outer remainder prevents four.
    static std::string Base64(const std::string& bytes) {
        std::string text = Secrets::ToBase64Url(bytes);
        std::ranges::replace(text, '-', '+');
        std::ranges::replace(text, '_', '/');
        return text + std::string((4 - text.size() % 4) % 4, '=');
    }
    std::string AccessToken() {
        Reply reply = Exchange(Basic(Account));
        EXPECT_EQ(reply.Status, 200);
        return reply.Body["accessToken"].IsString() ? reply.Body["accessToken"].AsString() : "";
    }
    Reply SignInWithCustomId(const std::string& externalId, bool signInOnly = false, const std::string& link = "",
                             const std::string& token = "") {
        Json body = Json::MakeObject();
        body.Set("externalId", externalId);
        body.Set("signInOnly", signInOnly);
        body.Set("accessToken", link.empty() ? Json() : Json(link));
        // An empty `token` means a new one, issued at the present clock, so this also works after
        // a test has moved the time.
        return Call("POST", CUSTOM_ID, body, token.empty() ? AccessToken() : token);
    }

    ServiceAccounts::Credentials Account;
};

// The operator's command prints the secret once; the database holds only its hash, and removing the account
// ends the tokens it was given.
TEST_P(ServiceAccountTest, TheOperatorCommandMakesAnAccountWhoseSecretIsNeverStored) {
    // The single quotes keep the shell from reading characters such as `?` or `&` in a PostgreSQL
    // URI.
    const std::string command =
        std::string("'") + SERVER_PROGRAM + "' --database '" + DatabaseSetting() + "' service-account add";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    char keyId[128] = {};
    char secret[128] = {};
    // The width of 127 leaves room for the ending zero in 128 bytes, and the fixed text around it
    // holds the command to its output format.
    EXPECT_EQ(fscanf(out, "key id: %127s\nsecret: %127s", keyId, secret), 2);
    EXPECT_EQ(pclose(out), 0);
    const ServiceAccounts::Credentials made{keyId, secret};
    EXPECT_EQ(made.Secret.size(), 64u) << "256 bits as hex";

    Reply exchanged = Exchange(Basic(made));
    ASSERT_EQ(exchanged.Status, 200);
    const std::string token = exchanged.Body["accessToken"].AsString();
    EXPECT_EQ(SignInWithCustomId("hero-1", false, "", token).Status, 200);

    const std::optional<ServiceAccount> stored = OpenStore()->FindServiceAccount(made.KeyId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->SecretHash.find(made.Secret), std::string::npos);
    // And nowhere in the file's bytes, where there is a file.
    if (GetParam() == StoreKind::Sqlite) {
        // Recent commits may still be in the write-ahead log while the server has the database
        // open. A file that is absent reads as empty and passes.
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream file(DatabaseSetting() + suffix, std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            EXPECT_EQ(bytes.str().find(made.Secret), std::string::npos) << "the secret is in the database" << suffix;
            EXPECT_EQ(bytes.str().find(token), std::string::npos);
        }
    }

    const std::string remove = std::string("'") + SERVER_PROGRAM + "' --database '" + DatabaseSetting() +
                               "' service-account remove " + made.KeyId;
    EXPECT_EQ(std::system(remove.c_str()), 0);
    EXPECT_NE(std::system((remove + " 2>/dev/null").c_str()), 0) << "removing it twice fails";
    // The clock has not moved since the token was issued, so it is refused for its missing account
    // and not for its age.
    EXPECT_EQ(SignInWithCustomId("hero-1", false, "", token).ErrorKind(), "InvalidToken");
    EXPECT_EQ(Exchange(Basic(made)).ErrorKind(), "InvalidServiceAccount");
}

// A wrong secret and an unknown key id are refused alike, so the refusal tells nothing of which key ids exist.
TEST_P(ServiceAccountTest, TheExchangeRefusesEveryWrongCredentialAlike) {
    // One digit other than its own, so that the secret is wrong whatever it starts with.
    const std::string wrong = (Account.Secret[0] == '0' ? "1" : "0") + Account.Secret.substr(1);
    const Reply wrongSecret = Exchange(Basic({Account.KeyId, wrong}));
    EXPECT_EQ(wrongSecret.Status, 401);
    EXPECT_EQ(wrongSecret.ErrorKind(), "InvalidServiceAccount");
    // An unknown key id, an empty secret, no colon, no base64, another scheme and no header: each
    // is wrong in its own way.
    const std::vector<std::string> refused = {
        Basic({"sa-unknown", Account.Secret}),
        Basic({Account.KeyId, ""}),
        "Basic " + Base64(Account.KeyId),
        "Basic !!!",
        "Bearer " + Account.Secret,
        "",
    };
    for (const std::string& authorization : refused) {
        const Reply reply = Exchange(authorization);
        EXPECT_EQ(reply.Status, 401) << authorization;
        EXPECT_EQ(reply.Body.Dump(), wrongSecret.Body.Dump()) << authorization;
    }
    // The credentials are right in both calls, so it is the project that is refused.
    EXPECT_EQ(Exchange(Basic(Account), "/auth/v1/token-exchange?projectId=other").Status, 404);
    EXPECT_EQ(Exchange(Basic(Account), "/auth/v1/token-exchange").Status, 404);

    // The key reaches the server only through `Start`, hence the restart. The database stays, so
    // the account still exists when the exchange is refused.
    StopServer();
    TokenKey.clear();
    Start();
    EXPECT_EQ(Exchange(Basic(Account)).ErrorKind(), "ServiceAccountsDisabled");
}

TEST_P(ServiceAccountTest, AnAccessTokenIsCheckedForItsSignatureExpiryProjectAndUse) {
    const std::string token = AccessToken();
    const Json claims = Claims(token);
    EXPECT_EQ(claims["sub"].AsString(), Account.KeyId);
    EXPECT_EQ(claims["aud"].AsString(), "lanternkeep");
    // The clock counts milliseconds: 1'800'000'000'000 / 1000 + 900 gives 1'800'000'900.
    EXPECT_EQ(claims["exp"].AsInt64(), Now.load() / 1000 + 15 * 60) << "the client reads exp in seconds";

    // Each differs from the server's settings in one point that a token depends on, project or
    // key, so that one check alone can refuse it.
    Settings other;
    other.TokenKey = TokenKey;
    other.ProjectId = "other";
    Settings otherKey;
    otherKey.TokenKey = "another-key";
    const std::string header = token.substr(0, token.find('.'));
    Json forged = claims;
    forged.Set("exp", claims["exp"].AsInt64() + 3600);
    const std::string signature = token.substr(token.rfind('.'));
    // The token for `sa-x` has a good signature and project, so only the lookup of the account can
    // refuse it. The last two are real tokens that the server gave a player, offered for the wrong
    // use.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"another project's", ServiceAccounts::IssueAccessToken(other, Account.KeyId, Now.load())},
        {"another key's", ServiceAccounts::IssueAccessToken(otherKey, Account.KeyId, Now.load())},
        {"an unknown account's", ServiceAccounts::IssueAccessToken(Settings{.TokenKey = TokenKey}, "sa-x", Now.load())},
        {"lengthened", header + "." + Secrets::ToBase64Url(forged.Dump()) + signature},
        {"unsigned", header + "." + Secrets::ToBase64Url(claims.Dump()) + "."},
        {"a player's id token", SignInWithCustomId("hero-1").Body["idToken"].AsString()},
        {"a player's session", SignInWithCustomId("hero-2").Body["sessionToken"].AsString()},
    };
    for (const auto& [what, bad] : refused) {
        EXPECT_EQ(SignInWithCustomId("hero-3", false, "", bad).ErrorKind(), "InvalidToken") << what;
    }

    // The token lasts 900 seconds: 899 seconds on it still works, and one more second reaches
    // `exp` itself, where it no longer does.
    Now += (15 * 60 - 1) * 1000;
    EXPECT_EQ(SignInWithCustomId("hero-1", false, "", token).Status, 200);
    Now += 1000;
    EXPECT_EQ(SignInWithCustomId("hero-1", false, "", token).ErrorKind(), "InvalidToken") << "expired";
}

TEST_P(ServiceAccountTest, ACustomIdCreatesResumesOrIsRefusedUnderSignInOnly) {
    EXPECT_EQ(SignInWithCustomId("hero-1", true).ErrorKind(), "AccountNotFound");

    const Reply created = SignInWithCustomId("hero-1");
    ASSERT_EQ(created.Status, 200);
    const std::string player = created.Body["userId"].AsString();
    const std::string session = created.Body["sessionToken"].AsString();
    EXPECT_EQ(Claims(created.Body["idToken"].AsString())["sub"].AsString(), player);
    const Reply info = Call("GET", "/v1/players/" + player, "", session);
    ASSERT_EQ(info.Status, 200) << "the session works on the player's calls";
    EXPECT_EQ(info.Body["identities"].Dump(), R"([{"typeId":"custom","externalId":"hero-1"}])");
    EXPECT_EQ(Call("POST", "/v1/players/" + player + "/items", R"({"items": {"a": 1}})", session).Status, 200);

    const Reply resumed = SignInWithCustomId("hero-1", true);
    EXPECT_EQ(resumed.Body["userId"].AsString(), player);
    EXPECT_NE(resumed.Body["sessionToken"].AsString(), session);
    EXPECT_EQ(Call("GET", "/v1/players/" + player, "", session).Status, 200) << "a second device keeps its own";
    EXPECT_NE(SignInWithCustomId("hero-2").Body["userId"].AsString(), player);

    for (const char* body : {R"({"signInOnly": false})", R"({"externalId": ""})", R"({"externalId": "a\u0007b"})",
                             R"({"externalId": 7})", R"({"externalId": "a", "accessToken": 3})"}) {
        EXPECT_EQ(Call("POST", CUSTOM_ID, body, AccessToken()).ErrorKind(), "MalformedRequest") << body;
    }
    // Nobody reaches the custom ids through a platform code that names their type.
    const std::string signedPart = "custom.hero-1." + std::to_string(Now.load() + 60'000) + ".ab";
    // Signed with the platform's own key and good for a minute, so neither signature nor expiry
    // explains the refusal.
    const std::string code = signedPart + "." + Platform.SignatureHex(signedPart);
    EXPECT_EQ(Call("POST", "/v1/auth/platform", Json::Parse(R"({"code": ")" + code + "\"}")).ErrorKind(),
              "InvalidPlatformCode");
}

TEST_P(ServiceAccountTest, ACustomIdLinksToTheSignedInPlayerWithTheExistingRefusals) {
    const Session player = SignIn();
    // The access token in the header speaks for the calling server, the session token in the body
    // names the player to link.
    const Reply linked = SignInWithCustomId("hero-1", false, player.Token);
    ASSERT_EQ(linked.Status, 200);
    EXPECT_EQ(linked.Body["userId"].AsString(), player.PlayerId);
    EXPECT_EQ(SignInWithCustomId("hero-1", true).Body["userId"].AsString(), player.PlayerId);
    EXPECT_EQ(SignInWithCustomId("hero-1", false, player.Token).Status, 200) << "linking again changes nothing";

    const Session other = SignIn();
    EXPECT_EQ(SignInWithCustomId("hero-1", false, other.Token).ErrorKind(), "AccountAlreadyLinked");
    EXPECT_EQ(SignInWithCustomId("hero-2", false, player.Token).ErrorKind(), "LinkLimitExceeded");
    EXPECT_EQ(SignInWithCustomId("hero-2", false, "made-up").ErrorKind(), "InvalidToken");
    ASSERT_EQ(Call("POST", "/v1/auth/signout", "", other.Token).Status, 200);
    EXPECT_EQ(SignInWithCustomId("hero-3", false, other.Token).ErrorKind(), "InvalidToken") << "a spent session";
    // `hero-2` was refused twice above; had either refusal left a player behind, this would find
    // it.
    EXPECT_EQ(SignInWithCustomId("hero-2", true).ErrorKind(), "AccountNotFound") << "no refusal made a player";
}

// googletest matches by fixture name, so the instantiation of `ServerOnEachStore` does not cover
// this derived fixture.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceAccountTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreName);

}  // namespace
}  // namespace Server
