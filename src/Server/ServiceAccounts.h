#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Json/Json.h"
#include "Server/Routes.h"
#include "Server/Settings.h"
#include "Server/Store.h"

/// The trusted caller: a service account of the game's own services exchanges its key id and secret for a
/// short-lived signed access token, and with that token signs players in under ids that the game chooses.
namespace Server::ServiceAccounts {

/// The platform name under which a custom id is kept among a player's identities; no platform code may name it.
constexpr const char* CUSTOM_ID_PLATFORM = "custom";

/// What the operator is given once: the secret is kept only as its hash.
struct Credentials {
    std::string KeyId;
    std::string Secret;
};

/// Makes an account with a fresh key id and secret.
Credentials Create(IStore& store, Millis now);

/// An access token: a web token (HS256 under the settings' token key) naming the service account, the project and
/// when it expires, in seconds since the epoch.
std::string IssueAccessToken(const Settings& settings, const std::string& keyId, Millis now);
/// The service account of a token whose signature, use, project and expiry hold, and whose account still exists.
std::optional<std::string> VerifyAccessToken(IStore& store, const Settings& settings, std::string_view token,
                                             const std::string& projectId, Millis now);

/// The token exchange and the custom-id sign-in. Each checks its own credentials.
std::vector<Route> Routes(const RouteContext& context);

}  // namespace Server::ServiceAccounts
