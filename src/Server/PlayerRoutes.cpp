#include "Server/Routes.h"

#include "Engine/Format/Strings.h"
#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/Secrets.h"

namespace Server {

using Engine::Json;

namespace {

/// Whether a name shows as what it is on every other player's screen: something of it shows, and it holds no
/// character that shows nothing (controls, zero-width spaces and joiners, the marks that turn the direction of the
/// text around them, fillers), which could pass one name off as another or as none.
bool IsShowable(std::string_view name) {
    return !Engine::Strings::HasHiddenCharacters(name) && !Engine::Strings::ShowsNothing(name);
}

}  // namespace

Json PlayerJson(const Player& player, Millis lastNotification) {
    Json json = Json::MakeObject();
    json.Set("playerId", player.Id);
    json.Set("createdAt", player.CreatedAt);
    json.Set("name", player.Name.empty() ? Json() : Json(player.Name));
    Json identities = Json::MakeArray();
    for (const Identity& identity : player.Identities) {
        Json entry = Json::MakeObject();
        entry.Set("typeId", identity.Platform);
        entry.Set("externalId", identity.ExternalId);
        identities.Append(std::move(entry));
    }
    json.Set("identities", std::move(identities));
    // Text, as the client keeps it.
    json.Set("lastNotificationDate", lastNotification ? Json(std::to_string(lastNotification)) : Json());
    return json;
}

/// The player of a session; a player deleted since the session was checked reads as a spent token.
Player RequirePlayer(IStore& store, const std::string& playerId) {
    auto player = store.FindPlayer(playerId);
    if (!player) {
        throw InvalidToken();
    }
    return *player;
}

/// When the player's newest notification was made; 0 when there is none.
Millis LastNotificationDate(IStore& store, const std::string& playerId) {
    auto notifications = store.Notifications(playerId);
    return notifications.empty() ? 0 : notifications.back().CreatedAt;
}

/// A player's info, name, notifications and deletion.
std::vector<Route> PlayerRoutes(const RouteContext& context) {
    const std::string player = PLAYER_PATH;
    return {
        {"GET", player, Access::Player,
         [context](Call& call) {
             return PlayerJson(RequirePlayer(context.Store, call.PlayerId),
                               LastNotificationDate(context.Store, call.PlayerId));
         }},
        {"DELETE", player, Access::Player,
         [context](Call& call) {
             context.Store.DeletePlayer(call.PlayerId);
             return Json::MakeObject();
         }},
        // The server adds the "#1234" suffix; the answer is the full name.
        {"PUT", player + "/name", Access::Player,
         [context](Call& call) {
             Json body = ReadBody(call.Request);
             std::string name = TextMember(body, "name");
             if (name.empty() || name.size() > 32 || name.find('#') != std::string::npos || !IsShowable(name)) {
                 throw ApiError(BackendErrors::INVALID_NAME,
                                "a name has 1 to 32 bytes, no \"#\", something that shows and no character that hides");
             }
             std::string digits = std::to_string(std::stoul(Secrets::RandomHex(4), nullptr, 16) % 10000);
             std::string fullName = name + "#" + std::string(4 - digits.size(), '0') + digits;
             context.Store.SetPlayerName(call.PlayerId, fullName);
             Json json = Json::MakeObject();
             json.Set("name", fullName);
             return json;
         }},
        {"GET", player + "/notifications", Access::Player,
         [context](Call& call) {
             Json list = Json::MakeArray();
             for (const Notification& notification : context.Store.Notifications(call.PlayerId)) {
                 Json json = Json::MakeObject();
                 json.Set("id", std::to_string(notification.Id));
                 json.Set("caseId", notification.CaseId);
                 json.Set("message", notification.Message);
                 json.Set("playerId", notification.PlayerId);
                 json.Set("projectId", "lanternkeep");
                 json.Set("type", notification.Type);
                 json.Set("createdAt", std::to_string(notification.CreatedAt));
                 list.Append(std::move(json));
             }
             Json json = Json::MakeObject();
             json.Set("notifications", std::move(list));
             return json;
         }},
    };
}

}  // namespace Server
