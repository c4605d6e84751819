/*
 * Speaks to the game backend in JSON over HTTP. The requests go through Call, which adds the
 * session token, samples the clock map and turns a refusal into GameServicesRequestFailed; Parsed
 * then makes sure that an answer is an object before its members are read. SignIn fills the
 * player's fields and stores the session in a file per profile, from which a later run resumes.
 * Calls under PlayerPath need a sign-in first. Item times are moved from the server's clock to the
 * device's.
 */
#include "Korrin/GameServices/HttpGameServices.h"

#include <algorithm>
#include <cctype>

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Http.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/GameServices/BackendJson.h"

namespace Korrin {

namespace {

using BackendJson::Integer;
using BackendJson::Text;

// A score that is missing or not a number counts as 0 and does not fail the whole answer.
LeaderboardEntry ReadEntry(const Json& json) {
    const Json* score = json.Find("score");
    return {.PlayerId = Text(json, "playerId"),
            .PlayerName = Text(json, "playerName"),
            .Rank = static_cast<int>(Integer(json, "rank")),
            .Score = score && score->IsNumber() ? score->AsDouble() : 0,
            .Total = static_cast<int>(Integer(json, "total"))};
}

/// The backend's times are milliseconds since the epoch; none when it sent none.
std::optional<DateTime> Time(const Json& json, std::string_view name) {
    const Json* member = json.Find(name);
    // Text or a number with a fraction counts as no time.
    if (!member || !member->IsInteger()) return std::nullopt;
    return DateTime::FromUnixMilliseconds(member->AsInt64());
}

// Entries that are not objects are skipped, so Results may hold fewer than the backend sent. A
// missing list gives no results and no error.
LeaderboardScores ReadScores(const Json& answer) {
    LeaderboardScores scores{.Offset = static_cast<int>(Integer(answer, "offset")),
                             .Limit = static_cast<int>(Integer(answer, "limit")),
                             .Total = static_cast<int>(Integer(answer, "total"))};
    if (const Json* results = answer.Find("results"); results && results->IsArray()) {
        for (const Json& entry : results->Items()) {
            if (entry.IsObject()) scores.Results.push_back(ReadEntry(entry));
        }
    }
    return scores;
}

// Keeps the list's order and passes over items that are not text; a missing list gives an empty
// one.
std::vector<std::string> Texts(const Json& json, std::string_view name) {
    std::vector<std::string> texts;
    if (const Json* list = json.Find(name); list && list->IsArray()) {
        for (const Json& item : list->Items()) {
            if (item.IsString()) texts.push_back(item.AsString());
        }
    }
    return texts;
}

// Returned and not thrown, so that the caller's `throw` shows where control ends. Code 0 marks a
// failure for which the backend named no code.
GameServicesRequestFailed Malformed(std::string_view what) {
    return GameServicesRequestFailed(0, fmt::format("The backend answered with {}", what));
}

// Text that does not parse and valid JSON of another kind, such as an array, both end at the
// throw, so callers may look up members at once.
Json Parsed(const std::string& text) {
    try {
        Json json = Json::Parse(text);
        if (json.IsObject()) return json;
    } catch (const JsonException&) {
    }
    throw Malformed("something that is not a JSON object");
}

}  // namespace

// The paths start with '/', so trailing ones are cut from the address: "host/" and "/v1/config"
// join to "host/v1/config".
HttpGameServices::HttpGameServices(std::string address, std::shared_ptr<BackendClockMap> clockMap)
    : _address(std::move(address)), _clockMap(std::move(clockMap)) {
    while (_address.ends_with('/')) _address.pop_back();
}

// The options are not read here.
Task<> HttpGameServices::Initialize(GameServicesOptions) {
    // The client needs nothing of the server to start: the server is met at sign-in, and may come later.
    co_await NextFrame();
    _initialized = true;
}

// Each profile has a file of its own, so sessions do not mix: the profile "test-1" uses
// "backend-session-test-1.json". The name is put in unescaped, which relies on the check in
// SwitchProfile.
std::filesystem::path HttpGameServices::SessionFile() const {
    if (_profile == DEFAULT_PROFILE) return Application::SaveDirectory() / SESSION_FILE_NAME;
    return Application::SaveDirectory() / fmt::format("backend-session-{}.json", _profile);
}

void HttpGameServices::SwitchProfile(std::string profileName) {
    constexpr size_t MAX_PROFILE_LENGTH = 30;
    // The name becomes part of a file's name: only a plain word may, never a path.
    const bool plain = !profileName.empty() && profileName.size() <= MAX_PROFILE_LENGTH &&
                       std::ranges::all_of(profileName, [](char c) {
                           // The cast is needed because isalnum is undefined for negative values,
                           // which a plain char may hold. '/' and '.' fail the test, so neither
                           // "a/b" nor ".." passes.
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                       });
    if (!plain) {
        throw GameServicesRequestFailed(BackendErrors::MALFORMED_REQUEST.Code,
                                        "A profile's name is letters, digits, '-' and '_', at most 30");
    }
    // The session in memory belongs to the old profile, and after a switch StoreSession would
    // write to the new one's file.
    if (IsSignedIn()) throw Exception("The profile cannot change while a player is signed in");
    _profile = std::move(profileName);
}

// Reads the file afresh on each call. No save directory, no file and unreadable content all give a
// value that is not an object, so callers test IsObject before they look inside.
Json HttpGameServices::StoredSession() const {
    if (Application::SaveDirectory().empty()) return {};
    const std::optional<std::string> text = Files::Read(SessionFile());
    if (!text) return {};
    try {
        Json session = Json::Parse(*text);
        if (session.IsObject()) return session;
    } catch (const JsonException&) {
    }
    Log::Warning("[HttpGameServices] The stored session cannot be read; a new one will be made");
    return {};
}

std::string HttpGameServices::StoredSessionToken() const {
    const Json session = StoredSession();
    return session.IsObject() ? Text(session, "sessionToken") : std::string();
}

// The mark is kept in the session file, so it outlasts a restart and holds for the current profile
// only. Anything but a JSON true counts as not deleted.
bool HttpGameServices::IsAccountDeleted() const {
    const Json session = StoredSession();
    const Json* deleted = session.IsObject() ? session.Find("accountDeleted") : nullptr;
    return deleted && deleted->IsBool() && deleted->AsBool();
}

// Clears the player from memory and replaces the stored session with the deletion mark. The old
// token is overwritten, and SignIn refuses as long as the mark is there.
void HttpGameServices::ForgetDeletedAccount() {
    // Read before the fields are cleared, so that SignedOut goes out only if a player was signed
    // in. AccountDeleted goes out in either case.
    const bool wasSignedIn = IsSignedIn();
    _playerId.clear();
    _playerName.clear();
    _sessionToken.clear();
    _lastNotificationDate.reset();
    if (!Application::SaveDirectory().empty()) {
        Json json = Json::MakeObject();
        json.Set("accountDeleted", true);
        // Written before the signals, so that a listener asking IsAccountDeleted already gets the
        // new answer.
        Files::WritePrivate(SessionFile(), json.Dump());
    }
    if (wasSignedIn) SignedOut.Dispatch();
    AccountDeleted.Dispatch();
}

// Without a save directory the session lives in memory only. The player's name is not stored; it
// comes anew with each sign-in.
void HttpGameServices::StoreSession() const {
    if (Application::SaveDirectory().empty()) return;
    Json json = Json::MakeObject();
    json.Set("playerId", _playerId);
    json.Set("sessionToken", _sessionToken);
    Files::WritePrivate(SessionFile(), json.Dump());
}

// Asks the stored file, not the token in memory.
bool HttpGameServices::SessionTokenExists() const {
    return !StoredSessionToken().empty();
}

// Removes the whole file, and with it a deletion mark, after which SignIn lets a new session be
// made. The fields in memory stay; SignOut clears those.
void HttpGameServices::ClearSessionToken() {
    if (!Application::SaveDirectory().empty()) Files::Delete(SessionFile());
}

// The key is passed in because answers differ: it is the member's name in one form and a "key"
// field in the other.
CloudItemKey HttpGameServices::ReadItemKey(const Json& json, std::string key) const {
    return {std::move(key), Text(json, "writeLock"), OnDeviceClock(Time(json, "modified"))};
}

// No time stays no time. The conversion lets the result be compared with times taken on this
// device.
std::optional<DateTime> HttpGameServices::OnDeviceClock(std::optional<DateTime> serverTime) const {
    return serverTime ? std::optional(_clockMap->ToDevice(*serverTime)) : serverTime;
}

// Built from the current player at each call, so callers must not keep it across a change of
// player.
std::string HttpGameServices::PlayerPath() const {
    return "/v1/players/" + Http::Escape(_playerId);
}

// Sends one request and returns the body of a successful answer; every other outcome is a
// GameServicesRequestFailed. With signedIn it needs a session and sends its token.
Task<std::string> HttpGameServices::Call(std::string method, std::string path, std::string body, bool signedIn,
                                         double awaitedSeconds, double timeoutSeconds) {
    if (IsOffline())
        throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is configured");
    // Connecting may not take longer than the whole request: with a total of 2 seconds, the
    // connect limit is at most 2.
    HttpRequest request{.Method = std::move(method),
                        .Url = _address + path,
                        .Body = std::move(body),
                        .TimeoutSeconds = timeoutSeconds,
                        .ConnectTimeoutSeconds = std::min(CONNECT_TIMEOUT_SECONDS, timeoutSeconds),
                        .HoldFramesSeconds = awaitedSeconds};
    if (!request.Body.empty()) request.Headers.emplace_back("Content-Type", "application/json");
    if (signedIn) {
        // Fails with the code the backend uses for a bad token, but without a request and without
        // Expired, as no session has run out.
        if (!IsSignedIn()) throw GameServicesRequestFailed(BackendErrors::INVALID_TOKEN.Code, "Not signed in");
        request.Headers.emplace_back("Authorization", "Bearer " + _sessionToken);
    }
    const HttpResponse response = co_await Http::Send(std::move(request));
    // Sampled before the answer is looked at, so that the times read from it are converted with
    // this sample taken.
    _clockMap->Sample();
    // A status of 0 means that no HTTP answer came, so it counts as unreachable, whatever the
    // result says.
    if (response.Result == HttpResult::ConnectionError || response.StatusCode == 0) {
        throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR,
                                        fmt::format("The backend cannot be reached: {}", response.Error));
    }
    if (response.Succeeded()) co_return response.Body;
    // These stand when the body is no readable refusal, such as an error page: code 0 and the
    // transport's own text.
    int code = 0;
    std::string message = response.Error;
    Json details;
    try {
        const Json refusal = Json::Parse(response.Body);
        // An error with code 7, kind "Busy" and message "try later" gives code 7 and the text
        // "Busy: try later"; the whole object goes along as details.
        if (const Json* error = refusal.Find("error"); error && error->IsObject()) {
            code = static_cast<int>(Integer(*error, "code"));
            message = fmt::format("{}: {}", Text(*error, "kind"), Text(*error, "message"));
            details = *error;
        }
    } catch (const JsonException&) {
    }
    // Sign-in requests pass signedIn as false, so a refused stored token there raises no Expired.
    // Here the player is cleared before the signal, so listeners find the session already ended.
    if (code == BackendErrors::INVALID_TOKEN.Code && signedIn) {
        _playerId.clear();
        Expired.Dispatch();
    }
    // Done before the throw, so whoever catches the failure finds the account already forgotten.
    if (code == BackendErrors::ACCOUNT_DELETED.Code) ForgetDeletedAccount();
    throw GameServicesRequestFailed(code, message, std::move(details));
}

Task<> HttpGameServices::SignInAnonymously(bool createAccount) {
    Json body = Json::MakeObject();
    // Taken from the file, so that a new run can resume the last session. With no token stored,
    // the request carries only createAccount.
    const std::string stored = StoredSessionToken();
    if (!stored.empty()) body.Set("sessionToken", stored);
    body.Set("createAccount", createAccount);
    co_await SignIn("/v1/auth/anonymous", body.Dump());
}

// The code alone names the player; a stored token is not sent along. On success SignIn overwrites
// the stored session with the new one.
Task<> HttpGameServices::SignInWithPlatformCode(std::string code, bool createAccount) {
    Json body = Json::MakeObject();
    body.Set("code", code);
    body.Set("createAccount", createAccount);
    co_await SignIn("/v1/auth/platform", body.Dump());
}

// The common end of both sign-ins. A failed request is reported through SignInFailed and then
// thrown on, so callers see it too. The fields change only after a complete answer.
Task<> HttpGameServices::SignIn(std::string path, std::string body) {
    try {
        // A new player now would be the deleted one made again, with whatever the device still holds of it.
        if (IsAccountDeleted()) {
            throw GameServicesRequestFailed(BackendErrors::ACCOUNT_DELETED.Code,
                                            "The account of this device's session was deleted");
        }
        const Json player = Parsed(co_await Call("POST", path, std::move(body), false, -1, SIGN_IN_TIMEOUT_SECONDS));
        // Checked before any field is set, so a half answer leaves the former player's fields as
        // they were.
        if (Text(player, "playerId").empty() || Text(player, "sessionToken").empty()) throw Malformed("no session");
        _playerId = Text(player, "playerId");
        _playerName = Text(player, "name");
        _sessionToken = Text(player, "sessionToken");
        const Json* date = player.Find("lastNotificationDate");
        // An absent date must clear the old one, which could be a former player's.
        _lastNotificationDate = date && date->IsString() ? std::optional(date->AsString()) : std::nullopt;
    } catch (const GameServicesRequestFailed& failure) {
        SignInFailed.Dispatch(failure);
        throw;
    }
    // The server has spent the old token, so the new one is kept before anything else can fail.
    StoreSession();
    // Raised after storing, so listeners run with the session on disk, and outside the try, so a
    // failure from here on is not reported as SignInFailed.
    SignedIn.Dispatch();
}

// Adds the platform identity to the signed-in player. The answer's body is not used, and the
// session stays the same; a refusal arrives as Call's exception.
Task<> HttpGameServices::LinkPlatformCode(std::string code, bool forceLink) {
    Json body = Json::MakeObject();
    body.Set("code", code);
    body.Set("forceLink", forceLink);
    co_await Call("POST", "/v1/auth/link", body.Dump(), true);
}

// Purely local, with no request to the backend. Without clearCredentials the file stays, and the
// next anonymous sign-in takes up the same session.
void HttpGameServices::SignOut(bool clearCredentials) {
    const bool wasSignedIn = IsSignedIn();
    _playerId.clear();
    _playerName.clear();
    _sessionToken.clear();
    _lastNotificationDate.reset();
    if (clearCredentials) ClearSessionToken();
    if (wasSignedIn) SignedOut.Dispatch();
}

Task<GameServicesPlayerInfo> HttpGameServices::GetPlayerInfo() {
    const Json player = Parsed(co_await Call("GET", PlayerPath(), {}, true));
    // The creation time is passed on as the backend sent it, not moved to the device's clock.
    GameServicesPlayerInfo info{.Id = Text(player, "playerId"), .CreatedAt = Integer(player, "createdAt")};
    if (const Json* identities = player.Find("identities"); identities && identities->IsArray()) {
        for (const Json& identity : identities->Items()) {
            if (identity.IsObject())
                info.Identities.push_back({Text(identity, "typeId"), Text(identity, "externalId")});
        }
    }
    co_return info;
}

Task<std::vector<GameServicesNotification>> HttpGameServices::GetNotifications() {
    const Json answer = Parsed(co_await Call("GET", PlayerPath() + "/notifications", {}, true));
    co_return BackendJson::Notifications(answer);
}

Task<std::string> HttpGameServices::UpdatePlayerName(std::string name) {
    Json body = Json::MakeObject();
    body.Set("name", name);
    const Json answer = Parsed(co_await Call("PUT", PlayerPath() + "/name", body.Dump(), true));
    // Taken from the answer and not from the argument, so that the name held here is the one the
    // backend settled on.
    _playerName = Text(answer, "name");
    co_return _playerName;
}

Task<> HttpGameServices::DeleteAccount() {
    co_await Call("DELETE", PlayerPath(), {}, true);
}

// An offset of 20 with a limit of 10 asks for the ten entries after the first twenty. The id is
// escaped, as it becomes part of the path.
Task<LeaderboardScores> HttpGameServices::GetScores(std::string leaderboardId, LeaderboardPageOptions options) {
    co_return ReadScores(Parsed(co_await Call("GET",
                                              fmt::format("/v1/leaderboards/{}/scores?offset={}&limit={}",
                                                          Http::Escape(leaderboardId), options.Offset, options.Limit),
                                              {}, true)));
}

Task<LeaderboardScores> HttpGameServices::GetScoresAroundPlayer(std::string leaderboardId,
                                                                LeaderboardRangeOptions options) {
    co_return ReadScores(Parsed(co_await Call(
        "GET",
        fmt::format("/v1/leaderboards/{}/scores/around?range={}", Http::Escape(leaderboardId), options.RangeLimit), {},
        true)));
}

// Asks for the player's entry in one given version of the board; GetLeaderboardVersions lists the
// ids that fit here.
Task<LeaderboardEntry> HttpGameServices::GetPlayerVersionScore(std::string leaderboardId, std::string versionId,
                                                               LeaderboardOptions) {
    co_return ReadEntry(Parsed(co_await Call("GET",
                                             fmt::format("/v1/leaderboards/{}/versions/{}/scores/player",
                                                         Http::Escape(leaderboardId), Http::Escape(versionId)),
                                             {}, true)));
}

Task<LeaderboardPlayerScores> HttpGameServices::GetScoresByPlayerIds(std::string leaderboardId,
                                                                     std::vector<std::string> playerIds,
                                                                     LeaderboardOptions) {
    Json ids = Json::MakeArray();
    for (const std::string& id : playerIds) ids.Append(id);
    Json body = Json::MakeObject();
    body.Set("playerIds", std::move(ids));
    const Json answer = Parsed(co_await Call(
        "POST", fmt::format("/v1/leaderboards/{}/scores/players", Http::Escape(leaderboardId)), body.Dump(), true));
    LeaderboardPlayerScores scores;
    // Only the entries are taken over, since this answer type has no page. Ids without a score
    // come back in a list of their own.
    scores.Results = ReadScores(answer).Results;
    scores.NotFoundPlayerIds = Texts(answer, "notFoundPlayerIds");
    co_return scores;
}

Task<LeaderboardVersions> HttpGameServices::GetLeaderboardVersions(std::string leaderboardId, LeaderboardOptions) {
    const Json answer = Parsed(
        co_await Call("GET", fmt::format("/v1/leaderboards/{}/versions", Http::Escape(leaderboardId)), {}, true));
    // The id at the top is kept apart from those under "results", which are the past versions.
    LeaderboardVersions versions{.VersionId = Text(answer, "versionId")};
    if (const Json* results = answer.Find("results"); results && results->IsArray()) {
        for (const Json& version : results->Items()) {
            if (version.IsObject()) versions.PastVersionIds.push_back(Text(version, "versionId"));
        }
    }
    co_return versions;
}

// The returned entry is the backend's view after the submission, so its score need not be the one
// sent.
Task<LeaderboardEntry> HttpGameServices::AddPlayerScore(std::string leaderboardId, double score, LeaderboardOptions) {
    Json body = Json::MakeObject();
    body.Set("score", score);
    co_return ReadEntry(Parsed(co_await Call(
        "POST", fmt::format("/v1/leaderboards/{}/scores", Http::Escape(leaderboardId)), body.Dump(), true)));
}

Task<LeaderboardEntry> HttpGameServices::GetPlayerScore(std::string leaderboardId, LeaderboardOptions) {
    co_return ReadEntry(Parsed(
        co_await Call("GET", fmt::format("/v1/leaderboards/{}/scores/player", Http::Escape(leaderboardId)), {}, true)));
}

// Sends all items in one request and returns their new versions, whose write locks the caller can
// pass in on a later save.
Task<std::vector<CloudItemKey>> HttpGameServices::SaveItems(OrderedMap<std::string, Json> items,
                                                            OrderedMap<std::string, std::string> writeLocks) {
    Json values = Json::MakeObject();
    for (auto& [key, value] : items) values.Set(key, std::move(value));
    Json body = Json::MakeObject();
    body.Set("items", std::move(values));
    // Left out when there are none, so the body is then just the items. With one lock it reads
    // {"items":{"a":1},"writeLocks":{"a":"x"}}.
    if (!writeLocks.empty()) {
        Json locks = Json::MakeObject();
        for (const auto& [key, lock] : writeLocks) locks.Set(key, lock);
        body.Set("writeLocks", std::move(locks));
    }
    const Json answer = Parsed(co_await Call("POST", PlayerPath() + "/items", body.Dump(), true));
    // The new versions are under "items"; "keys" lists the same items, as key objects or, from an older backend, as
    // bare keys without versions.
    std::vector<CloudItemKey> saved;
    // "keys" is looked at only when "items" is missing or no object, so no item is listed twice.
    if (const Json* versions = answer.Find("items"); versions && versions->IsObject()) {
        for (const auto& [key, version] : versions->Members()) {
            if (version.IsObject()) saved.push_back(ReadItemKey(version, key));
        }
    } else if (const Json* list = answer.Find("keys"); list && list->IsArray()) {
        for (const Json& key : list->Items()) {
            // A bare key yields an entry with an empty write lock and no time.
            if (key.IsString()) saved.push_back({.Key = key.AsString()});
            if (key.IsObject()) saved.push_back(ReadItemKey(key, Text(key, "key")));
        }
    }
    co_return saved;
}

Task<OrderedMap<std::string, CloudItem>> HttpGameServices::LoadItems(std::optional<std::vector<std::string>> keys) {
    Json body = Json::MakeObject();
    // No list and an empty list are different requests: the first leaves "keys" out, the second
    // sends an empty array.
    if (keys) {
        Json list = Json::MakeArray();
        for (const std::string& key : *keys) list.Append(key);
        body.Set("keys", std::move(list));
    }
    const Json answer = Parsed(co_await Call("POST", PlayerPath() + "/items/load", body.Dump(), true));
    OrderedMap<std::string, CloudItem> items;
    const Json* found = answer.Find("items");
    // Treated as a failure, since an empty result would tell the caller that the cloud holds
    // nothing.
    if (!found || !found->IsObject()) throw Malformed("no items");
    for (const auto& [key, item] : found->Members()) {
        if (!item.IsObject()) continue;
        const Json* value = item.Find("value");
        items.emplace(key, CloudItem{.Key = key,
                                     .Value = value ? *value : Json(),
                                     .Modified = OnDeviceClock(Time(item, "modified")),
                                     .WriteLock = Text(item, "writeLock")});
    }
    co_return items;
}

// The key travels in the body, so it needs no escaping for a path.
Task<> HttpGameServices::DeleteItem(std::string key) {
    Json body = Json::MakeObject();
    body.Set("key", key);
    co_await Call("POST", PlayerPath() + "/items/delete", body.Dump(), true);
}

// Fetches keys, locks and times without the values. Unlike LoadItems, an answer without the list
// gives an empty result and no error.
Task<std::vector<CloudItemKey>> HttpGameServices::ListItemKeys() {
    const Json answer = Parsed(co_await Call("GET", PlayerPath() + "/keys", {}, true));
    std::vector<CloudItemKey> keys;
    if (const Json* list = answer.Find("keys"); list && list->IsArray()) {
        for (const Json& key : list->Items()) {
            if (key.IsObject()) keys.push_back(ReadItemKey(key, Text(key, "key")));
        }
    }
    co_return keys;
}

Task<RemoteConfigDocument> HttpGameServices::GetConfig(double awaitedSeconds) {
    // Sent without a session, so the configuration can be read before sign-in. The caller's
    // awaitedSeconds goes through to the request.
    const Json answer = Parsed(co_await Call("GET", "/v1/config", {}, false, awaitedSeconds));
    const Json* config = answer.Find("config");
    if (!config || !config->IsObject()) throw Malformed("no configuration");
    // The update time stays on the server's clock, unlike the items' times; compare it only with
    // other values from here.
    co_return RemoteConfigDocument{.Config = *config, .UpdatedAt = Integer(answer, "updatedAt")};
}

}  // namespace Korrin
