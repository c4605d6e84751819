/*
 * Signs a player in under a custom id in three steps, with one overload of SignInWithCustomID for
 * each: read the operator's account, get a service token, post the sign-in. The token comes from a
 * cache file while its expiry lies ahead, and otherwise from AuthenticateServiceAccount, which
 * trades the account's key for a new one. A missing account, a refused address and a failed
 * request all end as an empty optional, the last two with an error in the log.
 */
#include "Korrin/GameServices/AuthenticationUtility.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Device/Http.h"
#include "Engine/Format/Strings.h"
#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Clock.h"
#include "Korrin/GameServices/BackendJson.h"

namespace Korrin {

REFLECT_STRUCT(ServiceAccountData) {
    FIELD(_KeyID);
    FIELD(_SecretKey);
}

namespace AuthenticationUtility {

namespace {

using BackendJson::Text;

/// A literal loopback address: 127.0.0.0/8 or [::1], with or without a port.
bool IsLoopbackAuthority(std::string_view authority) {
    // The bracketed form is settled first, because its own colons would mislead the cut at the
    // first colon below. "[::1]" and "[::1]:8080" pass, while "[::1]x" does not.
    if (authority.starts_with("[::1]")) return authority.size() == 5 || authority[5] == ':';
    const std::string_view host = authority.substr(0, authority.find(':'));
    const std::vector<std::string> octets = Strings::Split(host, '.');
    if (octets.size() != 4 || octets[0] != "127") return false;
    return std::ranges::all_of(octets, [](const std::string& octet) {
        return !octet.empty() && octet.size() <= 3 &&
               std::ranges::all_of(octet, [](char c) { return c >= '0' && c <= '9'; });
    });
}

/// TLS, or plain http to this machine itself, where nothing travels over a network.
bool IsSecureHost(std::string_view host) {
    if (host.starts_with("https://")) return true;
    constexpr std::string_view PLAIN = "http://";
    if (!host.starts_with(PLAIN)) return false;
    const std::string_view rest = host.substr(PLAIN.size());
    const std::string_view authority = rest.substr(0, rest.find('/'));
    return authority.find('@') == std::string_view::npos && IsLoopbackAuthority(authority);
}

/// Checked before a token is exchanged too, so that no secret is spent on a sign-in that cannot be sent.
bool ApiHostIsSecure(const ServiceAccountEndpoints& endpoints) {
    if (IsSecureHost(endpoints.ApiHost)) return true;
    Log::Error(
        "[GameServices] Custom ID authentication failed: the backend's address is neither https nor this machine's");
    return false;
}

std::vector<std::pair<std::string, std::string>> JsonHeaders(std::string authorization) {
    return {{"Authorization", std::move(authorization)},
            {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
}

/// Key ids are names that an operator chose; a file name takes only their hex.
std::string Hex(std::string_view text) {
    std::string hex;
    // The unsigned type keeps bytes above 0x7f from turning negative, so each byte gives exactly
    // two digits and different ids cannot share a name.
    for (const unsigned char c : text) hex += fmt::format("{:02x}", c);
    return hex;
}

// A missing file, an empty one, an expired token and one whose expiry cannot be read all count as
// no token, which makes the caller exchange the key again.
std::optional<std::string> CachedToken(const std::string& keyId) {
    const std::optional<std::string> token = Files::Read(TokenCacheFile(keyId));
    if (!token || token->empty()) return std::nullopt;
    const std::optional<DateTime> expiry = TokenExpiry(*token);
    if (!expiry || Clock::UtcNow() > *expiry) return std::nullopt;
    return token;
}

}  // namespace

std::filesystem::path TokenCacheFile(const std::string& keyId) {
    // Key id "key-1" gives the file name "SerAcc_6b65792d31".
    return Application::SaveDirectory() / (std::string(TOKEN_PREFIX) + Hex(keyId));
}

// Reads the claims without checking the signature, so the result serves to decide on reuse of a
// cached token and proves nothing about who issued it.
std::optional<DateTime> TokenExpiry(std::string_view token) {
    const std::vector<std::string> parts = Strings::Split(token, '.');
    if (parts.size() != 3) return std::nullopt;
    std::string payload = parts[1];
    // Web tokens use the URL-safe base64 alphabet and drop the padding. Both are restored before
    // decoding: a payload of 10 characters gets two "=" to reach 12.
    std::ranges::replace(payload, '-', '+');
    std::ranges::replace(payload, '_', '/');
    while (payload.size() % 4 != 0) payload += '=';
    // The text comes from a file that may be damaged, so a failure to decode or parse becomes "no
    // expiry" instead of reaching the sign-in.
    try {
        const Json claims = Json::Parse(Crypto::FromBase64(payload));
        const Json* exp = claims.IsObject() ? claims.Find("exp") : nullptr;
        if (!exp || !exp->IsNumber()) return std::nullopt;
        return DateTime::FromUnixSeconds(exp->AsInt64());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::pair<ServiceAccountData, ServiceAccountEndpoints>> LocalServiceAccount() {
    static EngineLocal<bool> warned;
    const std::optional<std::string> text = Files::Read(Application::SaveDirectory() / SETTINGS_FILE);
    std::optional<std::pair<ServiceAccountData, ServiceAccountEndpoints>> account;
    if (text) {
        // A file that does not parse is treated like a missing one and ends in the same warning.
        try {
            const Json settings = Json::Parse(*text);
            if (settings.IsObject()) {
                account.emplace(ServiceAccountData(Text(settings, "keyId"), Text(settings, "secretKey")),
                                ServiceAccountEndpoints{Text(settings, "authHost"), Text(settings, "apiHost"),
                                                        Text(settings, "projectId")});
            }
        } catch (const JsonException&) {
            account.reset();
        }
    }
    // Both halves of the key are required here. The hosts are not looked at: an empty one is
    // refused later by IsSecureHost, when it is about to be used.
    if (account && !account->first.KeyID().empty() && !account->first.SecretKey().empty()) return account;
    // The exchange returns the flag's old value while setting it, so the first call logs and later
    // ones stay quiet.
    if (!std::exchange(*warned, true))
        Log::Warning("[GameServices] No service account is set up in {}; custom id sign-in is off", SETTINGS_FILE);
    return std::nullopt;
}

// The arguments are taken by value here and in the overloads below because a coroutine's frame
// keeps its own copies. References could dangle once the caller has gone on during a co_await.
Task<std::optional<AuthenticationTokens>> SignInWithCustomID(std::string customID, bool signInOnly,
                                                             std::optional<std::string> linkAccountAccessToken) {
    auto account = LocalServiceAccount();
    if (!account) co_return std::nullopt;
    co_return co_await SignInWithCustomID(std::move(account->first), std::move(account->second), std::move(customID),
                                          signInOnly, std::move(linkAccountAccessToken));
}

Task<std::optional<AuthenticationTokens>> SignInWithCustomID(ServiceAccountData serviceAccount,
                                                             ServiceAccountEndpoints endpoints, std::string customID,
                                                             bool signInOnly,
                                                             std::optional<std::string> linkAccountAccessToken) {
    if (!ApiHostIsSecure(endpoints)) co_return std::nullopt;
    std::optional<std::string> token = CachedToken(serviceAccount.KeyID());
    if (!token) {
        token = co_await AuthenticateServiceAccount(serviceAccount, endpoints);
        if (!token) co_return std::nullopt;
        // Stored before the sign-in is tried, so a sign-in that then fails still leaves the token
        // for the next call. A failed exchange has returned above and leaves the cache file as it
        // was.
        Files::WritePrivate(TokenCacheFile(serviceAccount.KeyID()), *token);
    }
    co_return co_await SignInWithCustomID(std::move(*token), std::move(endpoints), std::move(customID), signInOnly,
                                          std::move(linkAccountAccessToken));
}

Task<std::optional<AuthenticationTokens>> SignInWithCustomID(std::string serviceAccountAccessToken,
                                                             ServiceAccountEndpoints endpoints, std::string externalId,
                                                             bool signInOnly,
                                                             std::optional<std::string> linkAccountAccessToken) {
    // Repeated because this overload can be called directly with a token, without passing the
    // check in the one above.
    if (!ApiHostIsSecure(endpoints)) co_return std::nullopt;
    Json body = Json::MakeObject();
    body.Set("externalId", externalId);
    body.Set("signInOnly", signInOnly);
    // Without an account to link, the field is still sent, as JSON null, so the body has the same
    // three fields in both cases.
    body.Set("accessToken", linkAccountAccessToken ? Json(*linkAccountAccessToken) : Json(nullptr));
    const HttpResponse response =
        co_await Http::Send({.Method = "POST",
                             .Url = fmt::format("{}/v1/projects/{}/authentication/server/custom-id", endpoints.ApiHost,
                                                Http::Escape(endpoints.ProjectId)),
                             .Headers = JsonHeaders("Bearer " + serviceAccountAccessToken),
                             .Body = body.Dump(),
                             .TimeoutSeconds = 30});
    if (!response.Succeeded()) {
        Log::Error("[GameServices] Custom ID authentication failed: {}", response.Error);
        co_return std::nullopt;
    }
    const Json answer = Json::Parse(response.Body);
    co_return AuthenticationTokens{Text(answer, "userId"), Text(answer, "idToken"), Text(answer, "sessionToken")};
}

// Tests the exchange's own address, since ApiHostIsSecure covers the other host alone and the key
// is sent here.
Task<std::optional<std::string>> AuthenticateServiceAccount(ServiceAccountData serviceAccount,
                                                            ServiceAccountEndpoints endpoints) {
    if (!IsSecureHost(endpoints.AuthHost)) {
        Log::Error("[GameServices] Token exchange failed: the exchange's address is neither https nor this machine's");
        co_return std::nullopt;
    }
    // HTTP Basic authentication: key id and secret are joined by a colon, then base64-encoded, so
    // "a" and "b" become "YTpi". The receiver splits at the first colon, so a key id must not
    // contain one. The request has no body; the project travels in the query, escaped.
    const HttpResponse response = co_await Http::Send(
        {.Method = "POST",
         .Url = fmt::format("{}/auth/v1/token-exchange?projectId={}", endpoints.AuthHost,
                            Http::Escape(endpoints.ProjectId)),
         .Headers = JsonHeaders("Basic " + Crypto::ToBase64(serviceAccount.KeyID() + ":" + serviceAccount.SecretKey())),
         .TimeoutSeconds = 30});
    if (!response.Succeeded()) {
        Log::Error("[GameServices] Token exchange failed: {}", response.Error);
        co_return std::nullopt;
    }
    const Json answer = Json::Parse(response.Body);
    // Find is called on an object alone. An answer of another shape, or a token that is not a
    // string, is logged and gives none, so the caller caches nothing.
    const Json* accessToken = answer.IsObject() ? answer.Find("accessToken") : nullptr;
    if (!accessToken || !accessToken->IsString()) {
        Log::Error("[GameServices] Could not parse accessToken");
        co_return std::nullopt;
    }
    co_return accessToken->AsString();
}

}  // namespace AuthenticationUtility

}  // namespace Korrin
