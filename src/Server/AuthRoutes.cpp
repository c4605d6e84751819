#include "Server/Routes.h"

#include <charconv>

#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/Secrets.h"
#include "Server/ServiceAccounts.h"

namespace Server {

using Engine::Json;

namespace {

constexpr Millis MAX_CODE_LIFETIME = 10 * 60 * 1000;
/// How long a replaced session token may still resume its player.
constexpr Millis RESUME_GRACE = 10 * 60 * 1000;

}  // namespace

/// Anonymous and platform sign-in, linking and signing out.
std::vector<Route> AuthRoutes(const RouteContext& context) {
    // What sign-in answers: the player, and their new session.
    auto sessionAnswer = [context](const std::string& playerId, const std::string& token, Millis expires) {
        Player player = RequirePlayer(context.Store, playerId);
        Json json = PlayerJson(player, LastNotificationDate(context.Store, playerId));
        json.Set("sessionToken", token);
        json.Set("expiresAt", expires);
        return json;
    };
    // Issues a fresh session for a player and answers what sign-in answers.
    auto startSession = [context, sessionAnswer](const std::string& playerId) {
        std::string token = Secrets::RandomHex(32);
        Millis now = context.Clock();
        Millis expires = now + context.Settings.SessionSeconds * 1000;
        context.Store.AddSession(Secrets::Sha256Hex(token), playerId, expires, now);
        return sessionAnswer(playerId, token, expires);
    };
    auto newPlayer = [context] {
        std::string id = Secrets::RandomHex(16);
        context.Store.CreatePlayer(id, context.Clock());
        return id;
    };
    // A platform code is "PLATFORM.ACCOUNT.EXPIRES.NONCE.SIGNATURE": the platform's name, the account's id there,
    // the expiry in milliseconds since the epoch, a nonce that makes each code unique, and the Ed25519 signature
    // (hex) of the first four joined by dots under the platform's key. Each code signs in once.
    auto verifyCode = [context](const Json& body) {
        if (context.Settings.PlatformPublicKey.empty()) {
            throw ApiError(BackendErrors::PLATFORM_SIGN_IN_DISABLED, "this server verifies no platform codes");
        }
        std::string code = TextMember(body, "code");
        auto invalid = [] {
            return ApiError(BackendErrors::INVALID_PLATFORM_CODE, "the platform code is invalid, expired or spent");
        };
        size_t signatureAt = code.rfind('.');
        if (code.size() > 512 || signatureAt == std::string::npos) {
            throw invalid();
        }
        std::string signedPart = code.substr(0, signatureAt);
        auto signature = Secrets::FromHex(std::string_view(code).substr(signatureAt + 1));
        if (!signature ||
            !Secrets::VerifyEd25519(*Secrets::FromHex(context.Settings.PlatformPublicKey), signedPart, *signature)) {
            throw invalid();
        }
        size_t accountAt = signedPart.find('.');
        size_t nonceAt = signedPart.rfind('.');
        size_t expiryAt =
            nonceAt == std::string::npos || nonceAt == 0 ? std::string::npos : signedPart.rfind('.', nonceAt - 1);
        if (accountAt == std::string::npos || expiryAt == std::string::npos || expiryAt <= accountAt ||
            nonceAt + 1 == signedPart.size()) {
            throw invalid();
        }
        Millis expires = 0;
        std::string_view expiry = std::string_view(signedPart).substr(expiryAt + 1, nonceAt - expiryAt - 1);
        auto [end, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expires);
        Millis now = context.Clock();
        if (error != std::errc() || end != expiry.data() + expiry.size() || expires <= now ||
            expires > now + MAX_CODE_LIFETIME) {
            throw invalid();
        }
        Identity identity{signedPart.substr(0, accountAt), signedPart.substr(accountAt + 1, expiryAt - accountAt - 1)};
        // Custom ids are the service accounts' to sign in with, never a platform's.
        if (identity.Platform.empty() || identity.ExternalId.empty() ||
            identity.Platform == ServiceAccounts::CUSTOM_ID_PLATFORM) {
            throw invalid();
        }
        // Spent in the store, so that it is spent for every server on it.
        if (!context.Store.SpendPlatformCode(Secrets::Sha256Hex(signedPart), expires, now)) {
            throw invalid();
        }
        return identity;
    };
    return {
        // Resumes the player of a live session token (and replaces the token), or creates one when allowed.
        {"POST", "/v1/auth/anonymous", Access::Public,
         [context, sessionAnswer, startSession, newPlayer](Call& call) {
             Json body = ReadBody(call.Request);
             std::string token = TextMember(body, "sessionToken", false);
             bool createAccount = BoolMember(body, "createAccount", true);
             if (!token.empty()) {
                 // The old token is spent, except for resuming once more should this answer be lost on its
                 // way: the client would otherwise hold no token at all, and its player would be gone.
                 std::string fresh = Secrets::RandomHex(32);
                 Millis now = context.Clock();
                 Millis expires = now + context.Settings.SessionSeconds * 1000;
                 if (auto player = context.Store.ResumeSession(Secrets::Sha256Hex(token), Secrets::Sha256Hex(fresh),
                                                               expires, now + RESUME_GRACE, now)) {
                     return sessionAnswer(*player, fresh, expires);
                 }
                 // Its player deleted the account: a device that still holds the token must not make it again with
                 // the progress it holds, even when it asks for an account.
                 if (context.Store.IsDeletedSession(Secrets::Sha256Hex(token), now)) {
                     throw AccountDeleted();
                 }
                 if (!createAccount) {
                     throw InvalidToken("the session token is invalid or expired");
                 }
             } else if (!createAccount) {
                 throw ApiError(BackendErrors::ACCOUNT_NOT_FOUND,
                                "no session to resume and creating an account is off");
             }
             // Each new player is kept for a month at least: one address makes only so many a minute.
             if (context.Settings.AuthPerMinute > 0 &&
                 !context.Store.TakeToken("new-player " + call.Request.RemoteAddress, context.Settings.AuthPerMinute,
                                          context.Clock())) {
                 throw ApiError(BackendErrors::TOO_MANY_REQUESTS, "too many new players from this address; try later");
             }
             return startSession(newPlayer());
         }},
        // Signs in the player that the platform account belongs to, or creates one for it when allowed.
        {"POST", "/v1/auth/platform", Access::Public,
         [context, verifyCode, startSession, newPlayer](Call& call) {
             Json body = ReadBody(call.Request);
             bool createAccount = BoolMember(body, "createAccount", true);
             Identity identity = verifyCode(body);
             if (auto owner = context.Store.FindIdentityOwner(identity)) {
                 return startSession(*owner);
             }
             if (!createAccount) {
                 throw ApiError(BackendErrors::ACCOUNT_NOT_FOUND, "no player holds this platform account");
             }
             std::string playerId = newPlayer();
             if (context.Store.Link(playerId, identity, false) != LinkResult::Linked) {
                 // Another request linked the account in between: the new, empty player goes again.
                 context.Store.DeletePlayer(playerId);
                 return startSession(*context.Store.FindIdentityOwner(identity));
             }
             return startSession(playerId);
         }},
        {"POST", "/v1/auth/link", Access::SignedIn,
         [context, verifyCode](Call& call) {
             Json body = ReadBody(call.Request);
             bool force = BoolMember(body, "forceLink", false);
             Identity identity = verifyCode(body);
             switch (context.Store.Link(call.PlayerId, identity, force)) {
                 case LinkResult::AlreadyLinkedToOther:
                     throw ApiError(BackendErrors::ACCOUNT_ALREADY_LINKED,
                                    "this platform account belongs to another player");
                 case LinkResult::LinkLimitReached:
                     throw ApiError(BackendErrors::LINK_LIMIT_EXCEEDED,
                                    "the player already holds an account of this platform");
                 case LinkResult::Linked: break;
             }
             return PlayerJson(RequirePlayer(context.Store, call.PlayerId), 0);
         }},
        {"POST", "/v1/auth/signout", Access::SignedIn,
         [context](Call& call) {
             context.Store.RemoveSession(call.TokenHash);
             return Json::MakeObject();
         }},
    };
}

}  // namespace Server
