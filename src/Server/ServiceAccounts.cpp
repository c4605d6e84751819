/*
 * Lets a service account trade its key id and secret for a short-lived signed token, and with that
 * token sign players in under ids of the game's choosing. `SignedToken` makes the tokens and
 * `VerifyAccessToken` recomputes their MAC under the same `TokenKey`, so issued tokens are not
 * stored. Both routes are public to `Service::Add`, so each handler checks the Authorization
 * header itself. A sign-in ends in `SignedInAnswer`, which opens an ordinary player session.
 * Account secrets and session tokens reach the store only as SHA-256 hashes.
 */
#include "Server/ServiceAccounts.h"

#include <charconv>

#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/Secrets.h"

namespace Server::ServiceAccounts {

using Engine::Json;

namespace {

constexpr size_t MAX_EXTERNAL_ID_BYTES = 128;
/// A token's "use": a service account's access token, or a statement of who a signed-in player is.
constexpr const char* SERVICE_USE = "service";
// Both kinds are signed with the same key; `VerifyAccessToken` takes only "service", so a player's
// id token cannot pass for a service account's.
constexpr const char* ID_USE = "id";

/// The same refusal for an unknown key id and a wrong secret, so that it tells nothing of which key ids exist.
ApiError InvalidCredentials() {
    return {BackendErrors::INVALID_SERVICE_ACCOUNT, "the key id or the secret is wrong"};
}

void RequireProject(const Settings& settings, const std::string& projectId) {
    if (projectId != settings.ProjectId) {
        throw NotFound("no such project");
    }
}

void RequireEnabled(const Settings& settings) {
    if (settings.TokenKey.empty()) {
        throw ApiError(BackendErrors::SERVICE_ACCOUNTS_DISABLED, "this server signs no service tokens");
    }
}

// Builds header.claims.MAC, the MAC being taken over the encoded text and not the JSON. The
// clock's milliseconds become whole seconds: at 10,999 ms and 900 s of life, `iat` is 10 and `exp`
// is 910.
std::string SignedToken(const Settings& settings, const std::string& subject, const char* use, Millis now) {
    Json claims = Json::MakeObject();
    claims.Set("iss", "lanternkeep-server");
    claims.Set("sub", subject);
    claims.Set("aud", settings.ProjectId);
    claims.Set("use", use);
    claims.Set("iat", now / 1000);
    claims.Set("exp", now / 1000 + settings.ServiceTokenSeconds);
    std::string signedPart =
        Secrets::ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Secrets::ToBase64Url(claims.Dump());
    return signedPart + "." + Secrets::ToBase64Url(Secrets::Hmac(settings.TokenKey, signedPart));
}

/// The credentials of "Basic BASE64(keyId:secret)"; none when the header is not of that form.
std::optional<Credentials> BasicCredentials(const std::string& header) {
    constexpr std::string_view BASIC = "Basic ";
    if (!header.starts_with(BASIC) || header.size() > 1024) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = Secrets::FromBase64(std::string_view(header).substr(BASIC.size()));
    // Only the first colon divides: "a:b:c" gives the key id "a" and the secret "b:c". Text that
    // is not Base64 ends as `npos` too, so one test refuses both.
    size_t colon = decoded ? decoded->find(':') : std::string::npos;
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return Credentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

/// Answers a fresh session of the player, as the other sign-ins do, with a signed statement of the player's id.
Json SignedInAnswer(IStore& store, const Settings& settings, const std::string& playerId, Millis now) {
    // The answer carries the token itself and the store gets only its hash, so it cannot be given
    // out again later.
    std::string token = Secrets::RandomHex(32);
    Millis expires = now + settings.SessionSeconds * 1000;
    store.AddSession(Secrets::Sha256Hex(token), playerId, expires, now);
    Json json = Json::MakeObject();
    json.Set("userId", playerId);
    json.Set("idToken", SignedToken(settings, playerId, ID_USE, now));
    json.Set("sessionToken", token);
    json.Set("expiresAt", expires);
    return json;
}

Json ExchangeToken(IStore& store, const Settings& settings, Millis now, const HttpRequest& request) {
    RequireEnabled(settings);
    RequireProject(settings, request.Param("projectId"));
    std::optional<Credentials> credentials = BasicCredentials(request.Header("Authorization"));
    if (!credentials) {
        throw InvalidCredentials();
    }
    std::optional<ServiceAccount> account = store.FindServiceAccount(credentials->KeyId);
    // The secret is hashed and compared whether or not the key id exists, so both refusals take the same time.
    std::string expected = account ? account->SecretHash : std::string(64, '0');
    // `||` stops at its first true side, so the comparison has to stand before `!account`; turned
    // round, an unknown key id would skip the hashing. Past this test `account` holds a value.
    if (!Secrets::EqualInConstantTime(Secrets::Sha256Hex(credentials->Secret), expected) || !account) {
        throw InvalidCredentials();
    }
    Json json = Json::MakeObject();
    json.Set("accessToken", IssueAccessToken(settings, account->KeyId, now));
    // Rounded down to the second like the token's `exp`: at 10,999 ms with 900 s this is 910,000,
    // not 910,999.
    json.Set("expiresAt", (now / 1000 + settings.ServiceTokenSeconds) * 1000);
    return json;
}

/// The player of a session token given to be linked to; a spent or made-up one is refused.
std::string LinkedPlayer(IStore& store, const std::string& accessToken, Millis now) {
    std::optional<std::string> player = store.FindSession(Secrets::Sha256Hex(accessToken), now);
    if (!player || !store.FindPlayer(*player)) {
        throw InvalidToken("the player's access token is invalid or expired");
    }
    return *player;
}

/// Resumes the player of the custom id, creates one, or links the id to the signed-in player of `accessToken`.
Json SignInWithCustomId(IStore& store, const Settings& settings, Millis now, const HttpRequest& request) {
    RequireEnabled(settings);
    std::string projectId = request.Matches[1].str();
    RequireProject(settings, projectId);
    constexpr std::string_view BEARER = "Bearer ";
    std::string header = request.Header("Authorization");
    if (!header.starts_with(BEARER) ||
        !VerifyAccessToken(store, settings, std::string_view(header).substr(BEARER.size()), projectId, now)) {
        throw InvalidToken();
    }

    // The body is read only once the service token holds.
    Json body = ReadBody(request);
    std::string externalId = TextMember(body, "externalId");
    bool signInOnly = BoolMember(body, "signInOnly", false);
    std::string accessToken = TextMember(body, "accessToken", false);
    if (externalId.empty() || externalId.size() > MAX_EXTERNAL_ID_BYTES || !IsPlain(externalId)) {
        throw Malformed("\"externalId\" has 1 to " + std::to_string(MAX_EXTERNAL_ID_BYTES) +
                        " bytes and no control characters");
    }
    Identity identity{CUSTOM_ID_PLATFORM, externalId};

    // A player's token given here decides the call: `signInOnly` is not looked at on this path.
    if (!accessToken.empty()) {
        std::string playerId = LinkedPlayer(store, accessToken, now);
        // Without force, an id that another player holds stays theirs. `SqliteStore::Link` answers
        // `Linked` for an id the player already holds, so repeating the call just opens another
        // session.
        switch (store.Link(playerId, identity, false)) {
            case LinkResult::AlreadyLinkedToOther:
                throw ApiError(BackendErrors::ACCOUNT_ALREADY_LINKED, "this custom id belongs to another player");
            case LinkResult::LinkLimitReached:
                throw ApiError(BackendErrors::LINK_LIMIT_EXCEEDED, "the player already holds a custom id");
            case LinkResult::Linked: break;
        }
        return SignedInAnswer(store, settings, playerId, now);
    }
    if (std::optional<std::string> owner = store.FindIdentityOwner(identity)) {
        return SignedInAnswer(store, settings, *owner, now);
    }
    if (signInOnly) {
        throw ApiError(BackendErrors::ACCOUNT_NOT_FOUND, "no player holds this custom id");
    }
    std::string playerId = Secrets::RandomHex(16);
    store.CreatePlayer(playerId, now);
    // The search above and this link are separate steps in the store, so two first sign-ins with
    // one id may both get here; `Link` lets one win.
    if (store.Link(playerId, identity, false) != LinkResult::Linked) {
        // Another request took the id in between: the new, empty player goes again.
        store.DeletePlayer(playerId);
        std::optional<std::string> owner = store.FindIdentityOwner(identity);
        // The owner may be gone again by now, its player deleted in between.
        if (!owner) {
            throw ApiError(BackendErrors::ACCOUNT_ALREADY_LINKED, "this custom id was taken meanwhile");
        }
        return SignedInAnswer(store, settings, *owner, now);
    }
    return SignedInAnswer(store, settings, playerId, now);
}

}  // namespace

Credentials Create(IStore& store, Millis now) {
    Credentials credentials{"sa-" + Secrets::RandomHex(12), Secrets::RandomHex(32)};
    if (!store.AddServiceAccount({credentials.KeyId, Secrets::Sha256Hex(credentials.Secret), now})) {
        throw std::runtime_error("the new key id is taken; try again");
    }
    return credentials;
}

std::string IssueAccessToken(const Settings& settings, const std::string& keyId, Millis now) {
    return SignedToken(settings, keyId, SERVICE_USE, now);
}

std::optional<std::string> VerifyAccessToken(IStore& store, const Settings& settings, std::string_view token,
                                             const std::string& projectId, Millis now) {
    // The last dot parts the MAC from what it signs. The header's `alg` is never read: the MAC is
    // always HMAC-SHA256, so a token cannot choose another check. The claims are parsed only after
    // the MAC holds.
    size_t macAt = token.rfind('.');
    if (settings.TokenKey.empty() || token.size() > 2048 || macAt == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view signedPart = token.substr(0, macAt);
    if (!Secrets::EqualInConstantTime(Secrets::ToBase64Url(Secrets::Hmac(settings.TokenKey, signedPart)),
                                      token.substr(macAt + 1))) {
        return std::nullopt;
    }
    // In "h.c.m" the signed part is "h.c", and the claims are what follows its first dot.
    size_t claimsAt = signedPart.find('.');
    std::optional<std::string> text =
        claimsAt == std::string_view::npos ? std::nullopt : Secrets::FromBase64(signedPart.substr(claimsAt + 1));
    if (!text) {
        return std::nullopt;
    }
    Json claims;
    try {
        claims = Json::Parse(*text);
    } catch (const Engine::JsonException&) {
        return std::nullopt;
    }
    // A claim that is missing or not a string reads as an empty string, so a token without a `use`
    // fails the test below.
    auto textOf = [&claims](std::string_view name) {
        const Json* value = claims.IsObject() ? claims.Find(name) : nullptr;
        return value && value->IsString() ? value->AsString() : std::string();
    };
    const Json* expires = claims.IsObject() ? claims.Find("exp") : nullptr;
    // `exp` is in seconds and `now` in milliseconds: with `exp` 910 the token is refused from
    // 910,000 on.
    if (textOf("use") != SERVICE_USE || textOf("aud") != projectId || !expires || !expires->IsNumber() ||
        expires->AsInt64() * 1000 <= now) {
        return std::nullopt;
    }
    std::string keyId = textOf("sub");
    // Asked at every use, so removing an account ends its tokens before they expire.
    if (!store.FindServiceAccount(keyId)) {
        return std::nullopt;
    }
    return keyId;
}

std::vector<Route> Routes(const RouteContext& context) {
    return {
        {"POST", "/auth/v1/token-exchange", Access::Public,
         [context](Call& call) {
             return ExchangeToken(context.Store, context.Settings, context.Clock(), call.Request);
         }},
        {"POST", R"(/v1/projects/([A-Za-z0-9_.-]+)/authentication/server/custom-id)", Access::Public,
         [context](Call& call) {
             return SignInWithCustomId(context.Store, context.Settings, context.Clock(), call.Request);
         }},
    };
}

}  // namespace Server::ServiceAccounts
