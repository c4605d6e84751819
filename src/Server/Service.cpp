#include "Server/Service.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "Engine/Format/Strings.h"
#include "Engine/Json/Json.h"
#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/JsonSpans.h"
#include "Server/Secrets.h"
#include "Server/ServiceAccounts.h"

namespace Server {

using Engine::Json;

ApiError Malformed(std::string message) {
    return {400, "MalformedRequest", 10, std::move(message)};
}
ApiError Forbidden() {
    return {403, "Forbidden", 52, "a player may act only for themselves"};
}
ApiError NotFound(std::string message) {
    return {404, "NotFound", 53, std::move(message)};
}
ApiError ServiceBusy() {
    return {503, "ServiceBusy", 16, "the server cannot serve this now; nothing was changed, and it may be asked again"};
}

void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.Dump(), "application/json");
}

/// An answer already written as JSON text, for values that go out exactly as they were stored.
struct JsonText {
    std::string Text;
};

/// The text of an object with one more member whose value is JSON text as it stands.
std::string WithRawMember(const Json& object, std::string_view name, std::string_view valueText) {
    std::string text = object.Dump();
    text.pop_back();
    text += text.size() > 1 ? ",\"" : "\"";
    text += name;
    text += "\":";
    text += valueText;
    text += '}';
    return text;
}

void Answer(httplib::Response& response, const ApiError& error) {
    Json body = Json::MakeObject();
    Json inner = Json::MakeObject();
    inner.Set("kind", error.Kind);
    inner.Set("code", error.Code);
    inner.Set("message", error.Message);
    if (error.Details.IsObject()) {
        for (const Json::Member& member : error.Details.Members()) {
            inner.Set(member.Name, member.Value);
        }
    }
    body.Set("error", std::move(inner));
    Answer(response, error.Status, body);
}

/// The body as a JSON object; an empty body reads as an empty object.
Json ReadBody(const httplib::Request& request) {
    if (request.body.empty()) {
        return Json::MakeObject();
    }
    Json body;
    try {
        body = Json::Parse(request.body);
    } catch (const Engine::JsonException& error) {
        throw Malformed(std::string("the body is not JSON: ") + error.what());
    }
    if (!body.IsObject()) {
        throw Malformed("the body must be a JSON object");
    }
    return body;
}

std::string TextMember(const Json& body, std::string_view name, bool required) {
    const Json* value = body.Find(name);
    if (!value || value->IsNull()) {
        if (required) {
            throw Malformed(std::string("\"") + std::string(name) + "\" is missing");
        }
        return {};
    }
    if (!value->IsString()) {
        throw Malformed(std::string("\"") + std::string(name) + "\" must be text");
    }
    return value->AsString();
}

bool BoolMember(const Json& body, std::string_view name, bool fallback) {
    const Json* value = body.Find(name);
    if (!value || value->IsNull()) {
        return fallback;
    }
    if (!value->IsBool()) {
        throw Malformed(std::string("\"") + std::string(name) + "\" must be true or false");
    }
    return value->AsBool();
}

/// Control characters never belong in names or keys; they would only hide what a text is in logs and tools.
bool IsPlain(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

namespace {

/// Whether a name shows as what it is on every other player's screen: something of it shows, and it holds no
/// character that shows nothing (controls, zero-width spaces and joiners, the marks that turn the direction of the
/// text around them, fillers), which could pass one name off as another or as none.
bool IsShowable(std::string_view name) {
    return !Engine::Strings::HasHiddenCharacters(name) && !Engine::Strings::ShowsNothing(name);
}

/// A whole-number parameter of the query, or `fallback` when there is none.
int64_t IntegerParameter(const httplib::Request& request, const char* name, int64_t fallback) {
    if (!request.has_param(name)) {
        return fallback;
    }
    std::string text = request.get_param_value(name);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Malformed(std::string(name) + " must be a whole number");
    }
    return value;
}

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

Json EntryJson(const ScoreEntry& entry, int64_t total) {
    Json json = Json::MakeObject();
    json.Set("playerId", entry.PlayerId);
    json.Set("playerName", entry.Name);
    json.Set("rank", entry.Rank);
    json.Set("score", entry.Score);
    json.Set("updated", entry.Updated);
    json.Set("total", total);
    return json;
}

Json ItemKeyJson(const Item& item) {
    Json json = Json::MakeObject();
    json.Set("key", item.Key);
    json.Set("writeLock", std::to_string(item.Version));
    json.Set("modified", item.Modified);
    return json;
}

/// A writeLock as the client sends it back: the version's text, as the load and keys calls answer it.
int64_t WriteLockOf(const Json& lock) {
    int64_t version = -1;
    if (lock.IsString()) {
        std::string text = lock.AsString();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
        if (error != std::errc() || end != text.data() + text.size()) {
            version = -1;
        }
    }
    if (version < 0) {
        throw Malformed("a writeLock is the text of a version, as the server answered it");
    }
    return version;
}

/// The refusal of a write based on an older copy, with each conflicting key's current version.
ApiError WriteConflict(const std::vector<Item>& conflicts) {
    Json list = Json::MakeArray();
    for (const Item& item : conflicts) {
        Json entry = Json::MakeObject();
        entry.Set("key", item.Key);
        entry.Set("writeLock", std::to_string(item.Version));
        list.Append(std::move(entry));
    }
    Json details = Json::MakeObject();
    details.Set("conflicts", std::move(list));
    return {409, "WriteConflict", 14, "an item changed on the server since the client read it; nothing was written",
            std::move(details)};
}

constexpr const char* CURRENT_VERSION = "current";
constexpr const char* HIGHEST_STAGE = "highest-stage";
/// Far beyond any stage that a player reaches, looping stages and all.
constexpr int64_t MAX_STAGE = 100'000;
/// A page is a walk of the board's index from its start, so its offset is bounded; a larger limit is taken as this.
constexpr int64_t MAX_PAGE_OFFSET = 1'000'000;
constexpr int64_t MAX_PAGE_LIMIT = 100;
/// The player of a session; a player deleted since the session was checked reads as a spent token.
Player RequirePlayer(IStore& store, const std::string& playerId) {
    auto player = store.FindPlayer(playerId);
    if (!player) {
        throw ApiError{401, "InvalidToken", 51, "the access token is invalid or expired"};
    }
    return *player;
}

/// When the player's newest notification was made; 0 when there is none.
Millis LastNotificationDate(IStore& store, const std::string& playerId) {
    auto notifications = store.Notifications(playerId);
    return notifications.empty() ? 0 : notifications.back().CreatedAt;
}

/// Who may make a call: anyone; any signed-in player; or only the player that the path names.
enum class Access { Public, SignedIn, Player };

constexpr Millis MAX_CODE_LIFETIME = 10 * 60 * 1000;
/// How long a replaced session token may still resume its player.
constexpr Millis RESUME_GRACE = 10 * 60 * 1000;

}  // namespace

Millis SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// What a handler gets: the request, its parsed path and, for a signed-in call, whose it is.
struct Call {
    const httplib::Request& Request;
    std::string PlayerId;
    std::string TokenHash;
};

Service::Service(IStore& store, Settings settings, std::function<Millis()> clock)
    : _store(store),
      _settings(std::move(settings)),
      _clock(clock ? std::move(clock) : SystemClock),
      _http(std::make_unique<HttpServer>(HttpLimits{.MaxBodyBytes = _settings.MaxBodyBytes,
                                                    .Workers = std::max(1, _settings.Threads),
                                                    .MaxBufferedBytes = 64 * _settings.MaxBodyBytes,
                                                    .MaxWaitingAnswerBytes = _settings.MaxWaitingAnswerBytes})) {
    // Method, path and status only: tokens travel in a header and codes in bodies, and neither is ever written.
    _http->SetLogger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
    });
    _http->SetErrorHandler([](httplib::Response& response) {
        int status = response.status;
        if (status == 413) {
            Answer(response, ApiError{413, "BodyTooLarge", 11, "the body is over its cap"});
        } else if (status == 404) {
            Answer(response, NotFound("no such call"));
        } else if (status == 503) {
            Answer(response, ServiceBusy());
        } else {
            Answer(response, ApiError{status, "HttpError", status, "the request could not be served"});
        }
    });
    if (!_settings.PlatformPublicKey.empty()) {
        auto key = Secrets::FromHex(_settings.PlatformPublicKey);
        if (!key || !Secrets::IsEd25519PublicKey(*key)) {
            throw std::invalid_argument("platform-public-key must be an Ed25519 public key as 64 hex digits");
        }
    }
    Route();
}

Service::~Service() {
    Stop();
}

bool Service::Bind() {
    _port = _http->Bind(_settings.Host, _settings.Port);
    return _port > 0;
}

void Service::Listen() {
    {
        std::lock_guard lock(_sweepMutex);
        if (!_stopping && !_sweeper.joinable()) {
            _sweeper = std::thread([this] { SweepHourly(); });
        }
    }
    _http->Listen();
}

void Service::Stop() {
    std::thread sweeper;
    {
        std::lock_guard lock(_sweepMutex);
        _stopping = true;
        sweeper = std::move(_sweeper);
    }
    _sweepWake.notify_all();
    if (sweeper.joinable()) {
        sweeper.join();
    }
    if (_http) {
        _http->Stop();
    }
}

int64_t Service::RemoveAbandonedPlayers() {
    if (_settings.AbandonedDays <= 0) {
        return 0;
    }
    return _store.RemoveAbandonedPlayers(_clock() - _settings.AbandonedDays * 24 * 3600 * 1000);
}

bool Service::TakeShare(const std::string& playerId) {
    std::lock_guard lock(_sharesMutex);
    int& serving = _shares[playerId];
    if (serving >= std::max(1, _settings.ThreadsPerPlayer)) {
        return false;
    }
    ++serving;
    return true;
}

void Service::GiveBackShare(const std::string& playerId) {
    std::lock_guard lock(_sharesMutex);
    auto found = _shares.find(playerId);
    if (found != _shares.end() && --found->second <= 0) _shares.erase(found);
}

void Service::SweepHourly() {
    std::unique_lock lock(_sweepMutex);
    do {
        lock.unlock();
        try {
            if (int64_t removed = RemoveAbandonedPlayers()) {
                std::fprintf(stderr, "removed %lld players who never came back\n", static_cast<long long>(removed));
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "removing the players who never came back failed: %s\n", error.what());
        }
        lock.lock();
    } while (!_sweepWake.wait_for(lock, std::chrono::hours(1), [this] { return _stopping; }));
}

void Service::Route() {
    using Handler = std::function<std::variant<Json, JsonText>(Call&)>;
    // Every handler answers JSON; a refusal changes nothing because each write is one transaction of the store
    // that starts only after the whole request has been checked.
    auto wrap = [this](Access access, Handler handler) {
        return [this, access, handler](const httplib::Request& request, httplib::Response& response) {
            try {
                Call call{request, {}, {}};
                if (access != Access::Public) {
                    std::string header = request.get_header_value("Authorization");
                    constexpr std::string_view BEARER = "Bearer ";
                    if (!header.starts_with(BEARER)) {
                        throw ApiError{401, "InvalidToken", 51, "the access token is invalid or expired"};
                    }
                    call.TokenHash = Secrets::Sha256Hex(std::string_view(header).substr(BEARER.size()));
                    auto player = _store.FindSession(call.TokenHash, _clock());
                    if (!player) {
                        throw ApiError{401, "InvalidToken", 51, "the access token is invalid or expired"};
                    }
                    call.PlayerId = *player;
                    if (access == Access::Player && request.matches.size() > 1 &&
                        request.matches[1].str() != call.PlayerId) {
                        throw Forbidden();
                    }
                }
                // One player's calls that wait (on a lock another holds, say) take only their share of the workers,
                // never those of every other player.
                if (!call.PlayerId.empty() && !TakeShare(call.PlayerId)) {
                    throw ServiceBusy();
                }
                struct GiveBack {
                    Service& Owner;
                    const std::string& PlayerId;
                    ~GiveBack() {
                        if (!PlayerId.empty()) Owner.GiveBackShare(PlayerId);
                    }
                } giveBack{*this, call.PlayerId};
                std::variant<Json, JsonText> answer = handler(call);
                if (auto* text = std::get_if<JsonText>(&answer)) {
                    // Moved, not copied: the text of a player's every item may be tens of megabytes.
                    response.status = 200;
                    response.body = std::move(text->Text);
                    response.set_header("Content-Type", "application/json");
                } else {
                    Answer(response, 200, std::get<Json>(answer));
                }
            } catch (const ApiError& error) {
                Answer(response, error);
            } catch (const Engine::JsonException& error) {
                Answer(response, Malformed(error.what()));
            } catch (const StoreBusy&) {
                Answer(response, ServiceBusy());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(), error.what());
                Answer(response, ApiError{500, "Internal", 99, "the server failed; nothing was changed"});
            }
        };
    };

    auto& http = *_http;
    http.Get("/v1/health", wrap(Access::Public, [](Call&) {
                 Json json = Json::MakeObject();
                 json.Set("ok", true);
                 return json;
             }));

    // What sign-in answers: the player, and their new session.
    auto sessionAnswer = [this](const std::string& playerId, const std::string& token, Millis expires) {
        Player player = RequirePlayer(_store, playerId);
        Json json = PlayerJson(player, LastNotificationDate(_store, playerId));
        json.Set("sessionToken", token);
        json.Set("expiresAt", expires);
        return json;
    };
    // Issues a fresh session for a player and answers what sign-in answers.
    auto startSession = [this, sessionAnswer](const std::string& playerId) {
        std::string token = Secrets::RandomHex(32);
        Millis now = _clock();
        Millis expires = now + _settings.SessionSeconds * 1000;
        _store.AddSession(Secrets::Sha256Hex(token), playerId, expires, now);
        return sessionAnswer(playerId, token, expires);
    };
    auto newPlayer = [this] {
        std::string id = Secrets::RandomHex(16);
        _store.CreatePlayer(id, _clock());
        return id;
    };

    // Resumes the player of a live session token (and replaces the token), or creates one when allowed.
    http.Post("/v1/auth/anonymous", wrap(Access::Public, [this, sessionAnswer, startSession, newPlayer](Call& call) {
                  Json body = ReadBody(call.Request);
                  std::string token = TextMember(body, "sessionToken", false);
                  bool createAccount = BoolMember(body, "createAccount", true);
                  if (!token.empty()) {
                      // The old token is spent, except for resuming once more should this answer be lost on its
                      // way: the client would otherwise hold no token at all, and its player would be gone.
                      std::string fresh = Secrets::RandomHex(32);
                      Millis now = _clock();
                      Millis expires = now + _settings.SessionSeconds * 1000;
                      if (auto player = _store.ResumeSession(Secrets::Sha256Hex(token), Secrets::Sha256Hex(fresh),
                                                             expires, now + RESUME_GRACE, now)) {
                          return sessionAnswer(*player, fresh, expires);
                      }
                      if (!createAccount) {
                          throw ApiError{401, "InvalidToken", 51, "the session token is invalid or expired"};
                      }
                  } else if (!createAccount) {
                      throw ApiError{404, "AccountNotFound", 64, "no session to resume and creating an account is off"};
                  }
                  // Each new player is kept for a month at least: one address makes only so many a minute.
                  if (_settings.AuthPerMinute > 0 &&
                      !_store.TakeToken("new-player " + call.Request.remote_addr, _settings.AuthPerMinute, _clock())) {
                      throw ApiError{429, "TooManyRequests", 15, "too many new players from this address; try later"};
                  }
                  return startSession(newPlayer());
              }));

    // A platform code is "PLATFORM.ACCOUNT.EXPIRES.NONCE.SIGNATURE": the platform's name, the account's id there,
    // the expiry in milliseconds since the epoch, a nonce that makes each code unique, and the Ed25519 signature
    // (hex) of the first four joined by dots under the platform's key. Each code signs in once.
    auto verifyCode = [this](const Json& body) {
        if (_settings.PlatformPublicKey.empty()) {
            throw ApiError{503, "PlatformSignInDisabled", 63, "this server verifies no platform codes"};
        }
        std::string code = TextMember(body, "code");
        auto invalid = [] {
            return ApiError{401, "InvalidPlatformCode", 62, "the platform code is invalid, expired or spent"};
        };
        size_t signatureAt = code.rfind('.');
        if (code.size() > 512 || signatureAt == std::string::npos) {
            throw invalid();
        }
        std::string signedPart = code.substr(0, signatureAt);
        auto signature = Secrets::FromHex(std::string_view(code).substr(signatureAt + 1));
        if (!signature ||
            !Secrets::VerifyEd25519(*Secrets::FromHex(_settings.PlatformPublicKey), signedPart, *signature)) {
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
        Millis now = _clock();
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
        if (!_store.SpendPlatformCode(Secrets::Sha256Hex(signedPart), expires, now)) {
            throw invalid();
        }
        return identity;
    };

    // Signs in the player that the platform account belongs to, or creates one for it when allowed.
    http.Post("/v1/auth/platform", wrap(Access::Public, [this, verifyCode, startSession, newPlayer](Call& call) {
                  Json body = ReadBody(call.Request);
                  bool createAccount = BoolMember(body, "createAccount", true);
                  Identity identity = verifyCode(body);
                  if (auto owner = _store.FindIdentityOwner(identity)) {
                      return startSession(*owner);
                  }
                  if (!createAccount) {
                      throw ApiError{404, "AccountNotFound", 64, "no player holds this platform account"};
                  }
                  std::string playerId = newPlayer();
                  if (_store.Link(playerId, identity, false) != LinkResult::Linked) {
                      // Another request linked the account in between: the new, empty player goes again.
                      _store.DeletePlayer(playerId);
                      return startSession(*_store.FindIdentityOwner(identity));
                  }
                  return startSession(playerId);
              }));

    http.Post("/v1/auth/link", wrap(Access::SignedIn, [this, verifyCode](Call& call) {
                  Json body = ReadBody(call.Request);
                  bool force = BoolMember(body, "forceLink", false);
                  Identity identity = verifyCode(body);
                  switch (_store.Link(call.PlayerId, identity, force)) {
                      case LinkResult::AlreadyLinkedToOther:
                          throw ApiError{409, "AccountAlreadyLinked", 60,
                                         "this platform account belongs to another player"};
                      case LinkResult::LinkLimitReached:
                          throw ApiError{409, "LinkLimitExceeded", 61,
                                         "the player already holds an account of this platform"};
                      case LinkResult::Linked: break;
                  }
                  return PlayerJson(RequirePlayer(_store, call.PlayerId), 0);
              }));

    http.Post("/v1/auth/signout", wrap(Access::SignedIn, [this](Call& call) {
                  _store.RemoveSession(call.TokenHash);
                  return Json::MakeObject();
              }));

    const std::string player = R"(/v1/players/([0-9a-f]+))";
    http.Get(player, wrap(Access::Player, [this](Call& call) {
                 return PlayerJson(RequirePlayer(_store, call.PlayerId), LastNotificationDate(_store, call.PlayerId));
             }));

    http.Delete(player, wrap(Access::Player, [this](Call& call) {
                    _store.DeletePlayer(call.PlayerId);
                    return Json::MakeObject();
                }));

    // The server adds the "#1234" suffix; the answer is the full name.
    http.Put(player + "/name", wrap(Access::Player, [this](Call& call) {
                 Json body = ReadBody(call.Request);
                 std::string name = TextMember(body, "name");
                 if (name.empty() || name.size() > 32 || name.find('#') != std::string::npos || !IsShowable(name)) {
                     throw ApiError{
                         400, "InvalidName", 80,
                         "a name has 1 to 32 bytes, no \"#\", something that shows and no character that hides"};
                 }
                 std::string digits = std::to_string(std::stoul(Secrets::RandomHex(4), nullptr, 16) % 10000);
                 std::string fullName = name + "#" + std::string(4 - digits.size(), '0') + digits;
                 _store.SetPlayerName(call.PlayerId, fullName);
                 Json json = Json::MakeObject();
                 json.Set("name", fullName);
                 return json;
             }));

    http.Get(player + "/notifications", wrap(Access::Player, [this](Call& call) {
                 Json list = Json::MakeArray();
                 for (const Notification& notification : _store.Notifications(call.PlayerId)) {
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
             }));

    // Saves many items at once: {"items": {"key": value, ...}, "writeLocks": {"key": "N", ...}}. Every item is
    // checked before any is written; a key with a writeLock is written only over the version the client read.
    // The values are kept as the client wrote them: found in the body's text and checked there, never re-written.
    http.Post(player + "/items", wrap(Access::Player, [this](Call& call) {
                  std::vector<JsonSpans::Member> items;
                  Json writeLocks;
                  try {
                      for (JsonSpans::Member& member : JsonSpans::ObjectMembers(call.Request.body, "items")) {
                          if (member.Name == "items") {
                              items = std::move(member.Members);
                          } else if (member.Name == "writeLocks") {
                              writeLocks = Json::Parse(member.Value);
                          }
                      }
                  } catch (const Engine::JsonException& error) {
                      throw Malformed(std::string("the body is not a JSON object: ") + error.what());
                  }
                  if (items.empty()) {
                      throw Malformed("\"items\" must be an object of one or more keys");
                  }
                  if (items.size() > _settings.MaxItems) {
                      throw ApiError{422, "TooManyItems", 13, "more items than a player may keep"};
                  }
                  if (!writeLocks.IsNull() && !writeLocks.IsObject()) {
                      throw Malformed("\"writeLocks\" must be an object of keys to versions");
                  }
                  std::vector<ItemWrite> toSave;
                  for (const JsonSpans::Member& member : items) {
                      if (member.Name.empty() || member.Name.size() > _settings.MaxKeyBytes || !IsPlain(member.Name)) {
                          throw Malformed("an item key has 1 to " + std::to_string(_settings.MaxKeyBytes) +
                                          " bytes and no control characters");
                      }
                      if (member.Value.size() > _settings.MaxItemBytes) {
                          Json details = Json::MakeObject();
                          details.Set("key", member.Name);
                          throw ApiError{413, "ItemTooLarge", 12, "the item \"" + member.Name + "\" is over its cap",
                                         std::move(details)};
                      }
                      std::optional<int64_t> basedOn;
                      if (const Json* lock = writeLocks.IsObject() ? writeLocks.Find(member.Name) : nullptr) {
                          basedOn = WriteLockOf(*lock);
                      }
                      toSave.push_back({member.Name, std::string(member.Value), basedOn});
                  }
                  SaveOutcome outcome = _store.SaveItems(call.PlayerId, toSave, _clock(), _settings.MaxItems);
                  switch (outcome.Result) {
                      case SaveResult::TooManyItems:
                          throw ApiError{422, "TooManyItems", 13, "more items than a player may keep"};
                      case SaveResult::NoSuchPlayer: throw NotFound("no such player");
                      case SaveResult::WriteConflict: throw WriteConflict(outcome.Conflicts);
                      case SaveResult::Saved: break;
                  }
                  std::sort(outcome.Saved.begin(), outcome.Saved.end(),
                            [](const Item& a, const Item& b) { return a.Key < b.Key; });
                  Json keys = Json::MakeArray();
                  Json written = Json::MakeObject();
                  for (const Item& item : outcome.Saved) {
                      keys.Append(ItemKeyJson(item));
                      written.Set(item.Key, ItemKeyJson(item));
                  }
                  Json json = Json::MakeObject();
                  json.Set("keys", std::move(keys));
                  json.Set("items", std::move(written));
                  return json;
              }));

    // Loads the items of {"keys": [...]}, or every item when there is no list.
    http.Post(
        player + "/items/load", wrap(Access::Player, [this](Call& call) {
            Json body = ReadBody(call.Request);
            std::vector<std::string> keys;
            if (const Json* list = body.Find("keys"); list && !list->IsNull()) {
                if (!list->IsArray() || list->Items().empty() || list->Items().size() > _settings.MaxItems) {
                    throw Malformed("\"keys\" must be a list of 1 to " + std::to_string(_settings.MaxItems) + " keys");
                }
                for (const Json& key : list->Items()) {
                    if (!key.IsString()) {
                        throw Malformed("every key must be text");
                    }
                    keys.push_back(key.AsString());
                }
            }
            // Each value goes out as the text it was saved as, in one buffer made large enough at once, with room
            // for the status line and headers in front of it.
            std::vector<Item> loaded = _store.LoadItems(call.PlayerId, keys);
            size_t size = 1024;
            for (const Item& item : loaded) {
                size += item.Key.size() * 2 + item.Value.size() + 128;
            }
            std::string items;
            items.reserve(size);
            items = "{\"items\":{";
            for (Item& item : loaded) {
                items += items.size() > 10 ? "," : "";
                items += Json(item.Key).Dump();
                items += ':';
                items += WithRawMember(ItemKeyJson(item), "value", item.Value);
                std::string().swap(item.Value);  // each value is held once as the answer grows
            }
            items += "}}";
            return JsonText{std::move(items)};
        }));

    http.Post(player + "/items/delete", wrap(Access::Player, [this](Call& call) {
                  Json body = ReadBody(call.Request);
                  if (!_store.DeleteItem(call.PlayerId, TextMember(body, "key"))) {
                      throw NotFound("no such item");
                  }
                  return Json::MakeObject();
              }));

    http.Get(player + "/keys", wrap(Access::Player, [this](Call& call) {
                 Json keys = Json::MakeArray();
                 for (const Item& item : _store.ListKeys(call.PlayerId)) {
                     keys.Append(ItemKeyJson(item));
                 }
                 Json json = Json::MakeObject();
                 json.Set("keys", std::move(keys));
                 return json;
             }));

    // Leaderboards: only those of the settings exist, and each has one version, the current one.
    auto board = [this](const Call& call) {
        std::string id = call.Request.matches[1].str();
        if (std::find(_settings.Leaderboards.begin(), _settings.Leaderboards.end(), id) ==
            _settings.Leaderboards.end()) {
            throw ApiError{404, "LeaderboardNotFound", 71, "no such leaderboard"};
        }
        return id;
    };
    auto entryOf = [this](const std::string& id, const std::string& playerId) {
        auto entry = _store.PlayerScore(id, playerId);
        if (!entry) {
            throw ApiError{404, "EntryNotFound", 70, "the player has no score on this leaderboard"};
        }
        return *entry;
    };
    const std::string leaderboard = R"(/v1/leaderboards/([A-Za-z0-9_-]+))";
    auto page = [](const std::vector<ScoreEntry>& entries, int64_t offset, int64_t limit, int64_t total) {
        Json results = Json::MakeArray();
        for (const ScoreEntry& entry : entries) {
            results.Append(EntryJson(entry, total));
        }
        Json json = Json::MakeObject();
        json.Set("offset", offset);
        json.Set("limit", limit);
        json.Set("total", total);
        json.Set("results", std::move(results));
        return json;
    };

    http.Get(leaderboard + "/scores", wrap(Access::SignedIn, [this, board, page](Call& call) {
                 std::string id = board(call);
                 // A page outside the board's range is a client's mistake, refused rather than quietly moved; a
                 // limit larger than a page is taken as a page.
                 int64_t offset = IntegerParameter(call.Request, "offset", 0);
                 if (offset < 0 || offset > MAX_PAGE_OFFSET) {
                     throw Malformed("offset is 0 to " + std::to_string(MAX_PAGE_OFFSET));
                 }
                 int64_t limit = IntegerParameter(call.Request, "limit", 10);
                 if (limit < 1) {
                     throw Malformed("limit is 1 to " + std::to_string(MAX_PAGE_LIMIT));
                 }
                 limit = std::min(limit, MAX_PAGE_LIMIT);
                 return page(_store.Scores(id, offset, limit), offset, limit, _store.ScoreCount(id));
             }));

    http.Get(leaderboard + "/scores/around", wrap(Access::SignedIn, [this, board, entryOf, page](Call& call) {
                 std::string id = board(call);
                 int64_t range = std::clamp<int64_t>(IntegerParameter(call.Request, "range", 5), 0, 50);
                 ScoreEntry own = entryOf(id, call.PlayerId);
                 int64_t offset = std::max<int64_t>(0, own.Rank - range);
                 int64_t limit = own.Rank - offset + range + 1;
                 return page(_store.Scores(id, offset, limit), offset, limit, _store.ScoreCount(id));
             }));

    http.Post(leaderboard + "/scores", wrap(Access::SignedIn, [this, board, entryOf](Call& call) {
                  std::string id = board(call);
                  Json body = ReadBody(call.Request);
                  const Json* score = body.Find("score");
                  if (!score || !score->IsNumber() || !std::isfinite(score->AsDouble())) {
                      throw Malformed("\"score\" must be a finite number");
                  }
                  // The board of the highest stage reached ranks stage numbers, which come whole (a client may
                  // write 12 as 12.0).
                  if (id == HIGHEST_STAGE && (score->AsDouble() != std::floor(score->AsDouble()) ||
                                              score->AsDouble() < 1 || score->AsDouble() > MAX_STAGE)) {
                      throw Malformed("\"score\" must be a stage number from 1 to " + std::to_string(MAX_STAGE));
                  }
                  _store.SubmitScore(id, call.PlayerId, score->AsDouble(), _clock());
                  return EntryJson(entryOf(id, call.PlayerId), _store.ScoreCount(id));
              }));

    http.Get(leaderboard + "/scores/player", wrap(Access::SignedIn, [this, board, entryOf](Call& call) {
                 std::string id = board(call);
                 return EntryJson(entryOf(id, call.PlayerId), _store.ScoreCount(id));
             }));

    http.Get(leaderboard + R"(/versions/([A-Za-z0-9_-]+)/scores/player)",
             wrap(Access::SignedIn, [this, board, entryOf](Call& call) {
                 std::string id = board(call);
                 if (call.Request.matches[2].str() != CURRENT_VERSION) {
                     throw NotFound("no such leaderboard version");
                 }
                 return EntryJson(entryOf(id, call.PlayerId), _store.ScoreCount(id));
             }));

    http.Post(leaderboard + "/scores/players", wrap(Access::SignedIn, [this, board](Call& call) {
                  std::string id = board(call);
                  Json body = ReadBody(call.Request);
                  const Json* ids = body.Find("playerIds");
                  if (!ids || !ids->IsArray() || ids->Items().size() > 100) {
                      throw Malformed("\"playerIds\" must be a list of at most 100 ids");
                  }
                  Json results = Json::MakeArray();
                  Json notFound = Json::MakeArray();
                  int64_t total = _store.ScoreCount(id);
                  for (const Json& playerId : ids->Items()) {
                      if (!playerId.IsString()) {
                          throw Malformed("every player id must be text");
                      }
                      if (auto entry = _store.PlayerScore(id, playerId.AsString())) {
                          results.Append(EntryJson(*entry, total));
                      } else {
                          notFound.Append(playerId.AsString());
                      }
                  }
                  Json json = Json::MakeObject();
                  json.Set("results", std::move(results));
                  json.Set("notFoundPlayerIds", std::move(notFound));
                  return json;
              }));

    http.Get(leaderboard + "/versions", wrap(Access::SignedIn, [board](Call& call) {
                 board(call);
                 Json json = Json::MakeObject();
                 json.Set("versionId", CURRENT_VERSION);
                 json.Set("results", Json::MakeArray());
                 return json;
             }));

    ServiceAccounts::Route(
        [&](const std::string& pattern, ServiceAccounts::Handler handler) {
            http.Post(pattern, wrap(Access::Public, [handler](Call& call) { return handler(call.Request); }));
        },
        _store, _settings, _clock);

    // The remote configuration is the same for everyone, and is read before anyone signs in.
    http.Get("/v1/config", wrap(Access::Public, [this](Call&) {
                 Json json = Json::MakeObject();
                 auto config = _store.Config();
                 json.Set("config", config ? Json::Parse(config->first) : Json::MakeObject());
                 json.Set("updatedAt", config ? config->second : 0);
                 return json;
             }));
}

}  // namespace Server
