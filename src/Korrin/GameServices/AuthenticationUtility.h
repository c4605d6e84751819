#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A service account of the game backend: its key id names it, its secret key is its password. It is never
/// authored into the content; an operator gives it to one installation in a local settings file.
struct ServiceAccountData {
    REFLECTED_STRUCT(ServiceAccountData);

    ServiceAccountData() = default;
    ServiceAccountData(std::string keyId, std::string secretKey)
        : _KeyID(std::move(keyId)), _SecretKey(std::move(secretKey)) {}

    const std::string& KeyID() const { return _KeyID; }
    const std::string& SecretKey() const { return _SecretKey; }

    std::string _KeyID;
    std::string _SecretKey;
};

/// Where a service account signs in: both hosts over TLS, or plain http on a loopback address.
struct ServiceAccountEndpoints {
    std::string AuthHost;  ///< Exchanges the account's key for a short-lived token.
    std::string ApiHost;   ///< Signs players in under a custom id.
    std::string ProjectId;
};

/// The backend's tokens for a player.
struct AuthenticationTokens {
    std::string userId;
    std::string idToken;
    std::string sessionToken;
};

/// Signs a player in under an id that the game chooses, through a service account. Nothing in the game calls it.
namespace AuthenticationUtility {

constexpr std::string_view SETTINGS_FILE = "service-account.json";
constexpr std::string_view TOKEN_PREFIX = "SerAcc_";

/// The local settings: {"keyId", "secretKey", "authHost", "apiHost", "projectId"} in SETTINGS_FILE beside the saves.
/// None when there are none, which is logged once.
std::optional<std::pair<ServiceAccountData, ServiceAccountEndpoints>> LocalServiceAccount();

/// With the local service account; none without one.
Task<std::optional<AuthenticationTokens>> SignInWithCustomID(std::string customID, bool signInOnly = false,
                                                             std::optional<std::string> linkAccountAccessToken = {});
Task<std::optional<AuthenticationTokens>> SignInWithCustomID(ServiceAccountData serviceAccount,
                                                             ServiceAccountEndpoints endpoints, std::string customID,
                                                             bool signInOnly = false,
                                                             std::optional<std::string> linkAccountAccessToken = {});
/// The sign-in itself, with a service access token already in hand.
Task<std::optional<AuthenticationTokens>> SignInWithCustomID(std::string serviceAccountAccessToken,
                                                             ServiceAccountEndpoints endpoints, std::string externalId,
                                                             bool signInOnly = false,
                                                             std::optional<std::string> linkAccountAccessToken = {});
/// The service access token, or none.
Task<std::optional<std::string>> AuthenticateServiceAccount(ServiceAccountData serviceAccount,
                                                            ServiceAccountEndpoints endpoints);

/// Where a key id's token is cached: readable by the owner alone.
std::filesystem::path TokenCacheFile(const std::string& keyId);
/// A web token's expiry, from its "exp"; none when it has none or is malformed.
std::optional<DateTime> TokenExpiry(std::string_view token);

}  // namespace AuthenticationUtility

}  // namespace Korrin
