#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Json/Json.h"
#include "Server/Settings.h"
#include "Server/Store.h"

/// The calls the backend serves, each a table entry in the file of what it serves: sign-in (`AuthRoutes.cpp`), players
/// (`PlayerRoutes.cpp`), cloud-save items (`ItemRoutes.cpp`), leaderboards (`LeaderboardRoutes.cpp`), health and the
/// remote configuration (`ConfigRoutes.cpp`) and service accounts (`ServiceAccounts.cpp`). `Service` checks who calls
/// before a handler runs and turns what it answers or throws into the answer.
namespace Server {

struct HttpRequest;

/// Who may make a call: anyone; any signed-in player; or only the player that the path's first group names.
enum class Access { Public, SignedIn, Player };

/// What a handler gets: the request, with its path's groups in `matches`, and for a signed-in call whose it is.
struct Call {
    const HttpRequest& Request;
    std::string PlayerId;
    std::string TokenHash;  ///< Of the session token that signed the call in.
};

/// An answer already written as JSON text, for values that go out exactly as they were stored.
struct JsonText {
    std::string Text;
};

/// A handler answers JSON (200), or throws an `ApiError`; a refusal changes nothing, as each write is one
/// transaction of the store that starts only after the whole request has been checked.
using RouteHandler = std::function<std::variant<Engine::Json, JsonText>(Call&)>;

/// One call: its method, the pattern that its whole path matches, who may make it and what answers it.
struct Route {
    const char* Method;
    std::string Pattern;
    Access Who;
    RouteHandler Handler;
};

/// What every handler may use. The store and the settings are the service's, and outlive its routes.
struct RouteContext {
    IStore& Store;
    const Server::Settings& Settings;
    std::function<Millis()> Clock;
};

/// The pattern of a player's own calls; its group is the player's id.
inline constexpr const char* PLAYER_PATH = R"(/v1/players/([0-9a-f]+))";

std::vector<Route> AuthRoutes(const RouteContext& context);
std::vector<Route> PlayerRoutes(const RouteContext& context);
std::vector<Route> ItemRoutes(const RouteContext& context);
std::vector<Route> LeaderboardRoutes(const RouteContext& context);
std::vector<Route> ConfigRoutes(const RouteContext& context);

/// What the player-info call answers, with the time of the player's newest notification (0: none).
Engine::Json PlayerJson(const Player& player, Millis lastNotification);
/// The player of a session; a player deleted since the session was checked reads as a spent token.
Player RequirePlayer(IStore& store, const std::string& playerId);
/// When the player's newest notification was made; 0 when there is none.
Millis LastNotificationDate(IStore& store, const std::string& playerId);

}  // namespace Server
