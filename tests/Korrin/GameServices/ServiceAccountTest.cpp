#include <sys/stat.h>

#include "Engine/Application/Application.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Device/Http.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Clock.h"
#include "Korrin/GameServices/AuthenticationUtility.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::HasSubstr;
using testing::Not;

// Only the middle part of the three is real; "h" and "s" merely fill the header and signature
// places. Doubled braces are fmt's escape for single ones, so an expiry of 1000 seconds encodes
// {"exp":1000}.
std::string TokenExpiringAt(DateTime expiry) {
    return "h." + Crypto::ToBase64(fmt::format(R"({{"exp":{}}})", expiry.ToUnixSeconds())) + ".s";
}

class ServiceAccountTest : public KorrinTest {
protected:
    ServiceAccountTest() {
        Http::AddStandIn([this](const HttpRequest& request) -> std::optional<HttpResponse> {
            Requests.push_back(request);
            if (request.Url.starts_with("https://auth/"))
                return HttpResponse::FromStatus(200, fmt::format(R"({{"accessToken":"{}"}})", Token));
            if (request.Url.starts_with("https://api/"))
                return HttpResponse::FromStatus(200, R"({"userId":"u1","idToken":"i","sessionToken":"s"})");
            return HttpResponse{.Result = HttpResult::ConnectionError, .Error = "refused"};
        });
    }

    std::optional<AuthenticationTokens> SignIn(bool signInOnly = false, std::optional<std::string> link = {}) {
        return Await(AuthenticationUtility::SignInWithCustomID(Account, {"https://auth", "https://api", "p1"},
                                                               "player-7", signInOnly, link));
    }

    // The key id holds a slash and ".." so that, used raw in a file name, it would point outside
    // the save folder. The secret is a distinctive word that the log checks can search for.
    ServiceAccountData Account{"key/../1", "hunter2"};
    std::string Token = TokenExpiringAt(Clock::UtcNow() + TimeSpan::FromHours(1));
    std::vector<HttpRequest> Requests;
};

TEST_F(ServiceAccountTest, ATokenIsExchangedOnceUntilItExpiresAndCachedForTheOwnerAlone) {
    const std::optional<AuthenticationTokens> tokens = SignIn(true);
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->userId, "u1");
    ASSERT_EQ(Requests.size(), 2u);
    EXPECT_EQ(Requests[0].Url, "https://auth/auth/v1/token-exchange?projectId=p1");
    EXPECT_EQ(Requests[0].Headers[0].second, "Basic " + Crypto::ToBase64("key/../1:hunter2"));
    EXPECT_EQ(Requests[1].Url, "https://api/v1/projects/p1/authentication/server/custom-id");
    EXPECT_EQ(Requests[1].Headers[0].second, "Bearer " + Token);
    EXPECT_EQ(Requests[1].Body, R"({"externalId":"player-7","signInOnly":true,"accessToken":null})");

    const std::filesystem::path cache = AuthenticationUtility::TokenCacheFile(Account.KeyID());
    EXPECT_EQ(cache.parent_path(), Application::SaveDirectory()) << "a key id cannot lead out of the folder";
    struct stat info{};
    ASSERT_EQ(stat(cache.c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries; 0600 is read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // The cached token serves until it expires.
    Requests.clear();
    ASSERT_TRUE(SignIn(false, "linked"));
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Body, R"({"externalId":"player-7","signInOnly":false,"accessToken":"linked"})");
    Clock::Skip(TimeSpan::FromHours(2));
    Requests.clear();
    // Built after the skip, so it expires an hour past the moved clock, three hours after the
    // start. The cached token ran out at one hour.
    Token = TokenExpiringAt(Clock::UtcNow() + TimeSpan::FromHours(1));
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Requests.size(), 2u) << "an expired token is replaced";
    EXPECT_EQ(Files::Read(cache), Token);

    // With a token already in hand, only the sign-in is sent, under that token.
    Requests.clear();
    ASSERT_TRUE(Await(AuthenticationUtility::SignInWithCustomID(std::string("given"),
                                                                {"https://auth", "https://api", "p1"}, "player-8")));
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Headers[0].second, "Bearer given");
    EXPECT_EQ(Requests[0].Body, R"({"externalId":"player-8","signInOnly":false,"accessToken":null})");

    for (const std::string& line : TakeWarnings()) EXPECT_THAT(line, Not(HasSubstr("hunter2")));
}

TEST_F(ServiceAccountTest, WithoutALocalAccountNothingIsAskedAndThatIsSaidOnce) {
    EXPECT_FALSE(Await(AuthenticationUtility::SignInWithCustomID("player-7")));
    EXPECT_FALSE(Await(AuthenticationUtility::SignInWithCustomID("player-7")));
    EXPECT_TRUE(Requests.empty());
    EXPECT_EQ(TakeWarnings().size(), 1u);

    // A refused exchange is a failure, and says why without the secret.
    Files::Write(
        Application::SaveDirectory() / AuthenticationUtility::SETTINGS_FILE,
        R"({"keyId":"k","secretKey":"hunter2","authHost":"https://elsewhere","apiHost":"https://api","projectId":"p"})");
    EXPECT_FALSE(Await(AuthenticationUtility::SignInWithCustomID("player-7")));
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Token exchange failed"));
    EXPECT_THAT(errors[0], Not(HasSubstr("hunter2")));
}

// Plain http goes only to this machine itself; anything else over the network takes TLS.
TEST_F(ServiceAccountTest, PlainHttpIsTakenForLoopbackAddressesAlone) {
    const std::vector<std::pair<std::string, bool>> hosts = {
        {"http://127.0.0.1:8470", true},
        {"http://127.3.0.9", true},
        {"http://[::1]:80", true},
        {"http://127.0.0.1.example.com", false},
        {"http://127.0.0.1@example.com", false},
        {"http://10.0.0.1:8470", false},
        {"http://localhost:8470", false},
        {"ftp://127.0.0.1", false},
        {"http://127.0.0.1x", false},
    };
    for (const auto& [host, taken] : hosts) {
        Requests.clear();
        Await(AuthenticationUtility::AuthenticateServiceAccount(Account, {host, host, "p1"}));
        EXPECT_EQ(Requests.size(), taken ? 1u : 0u) << host;
        TakeErrors();
    }
}

}  // namespace
}  // namespace Korrin
