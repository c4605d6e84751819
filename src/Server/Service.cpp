/*
 * Serves the backend's calls over HTTP: each route is wrapped in a function that finds the calling
 * player by session token, takes that player's share of the workers, runs the handler and turns
 * its result or exception into an answer. The constructor sets up the server and registers the
 * routes, so the caller has only to `Bind` and then `Listen`. A second thread removes abandoned
 * players while `Listen` serves. `_sharesMutex` guards the counts of calls, `_sweepMutex` the stop
 * flag and the thread; `Stop` ends both the thread and the server.
 */
#include "Server/Service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "Engine/Format/Strings.h"
#include "Engine/Json/Json.h"
#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/Routes.h"
#include "Server/Secrets.h"
#include "Server/ServiceAccounts.h"

namespace Server {

using Engine::Json;

Millis SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// `_http` is built from `_settings` and not from the parameter, which has been moved from by then;
// this relies on `_settings` being declared before `_http` in the class. With the default body cap
// of 1 MiB, `MaxBufferedBytes` is 64 MiB. A bad platform key throws `std::invalid_argument`, so a
// server with one never starts.
Service::Service(IStore& store, Settings settings, std::function<Millis()> clock)
    : _store(store),
      _settings(std::move(settings)),
      _clock(clock ? std::move(clock) : SystemClock),
      _http(std::make_unique<HttpServer>(HttpLimits{.MaxBodyBytes = _settings.MaxBodyBytes,
                                                    .Workers = std::max(1, _settings.Threads),
                                                    .MaxBufferedBytes = 64 * _settings.MaxBodyBytes,
                                                    .MaxWaitingAnswerBytes = _settings.MaxWaitingAnswerBytes})) {
    // Method, path and status only: tokens travel in a header and codes in bodies, and neither is ever written.
    _http->SetLogger([](const HttpRequest& request, const HttpResponse& response) {
        std::fprintf(stderr, "%s %s %d\n", request.Method.c_str(), request.RawPath.c_str(), response.Status);
    });
    // Puts a failure that has only a status into the same error form as the handlers' own.
    _http->SetErrorHandler([](HttpResponse& response) {
        int status = response.Status;
        if (status == 413) {
            Answer(response, ApiError(BackendErrors::BODY_TOO_LARGE, "the body is over its cap"));
        } else if (status == 404) {
            Answer(response, NotFound("no such call"));
        } else if (status == 405) {
            Answer(response, ApiError(BackendErrors::HttpError(status), "the call takes another method"));
        } else if (status == 503) {
            Answer(response, ServiceBusy());
        } else {
            Answer(response, ApiError(BackendErrors::HttpError(status), "the request could not be served"));
        }
    });
    if (!_settings.PlatformPublicKey.empty()) {
        auto key = Secrets::FromHex(_settings.PlatformPublicKey);
        if (!key || !Secrets::IsEd25519PublicKey(*key)) {
            throw std::invalid_argument("platform-public-key must be an Ed25519 public key as 64 hex digits");
        }
    }
    AddRoutes();
}

// A `std::thread` destroyed while still joinable ends the process, and the sweeper uses this
// object, so it is joined first.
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
        // No sweeper starts after `Stop`, and a second call starts no second one.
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
        // Taken out under the lock, so that of two calls only one joins it. The join itself is
        // outside the lock, which the sweeper needs to leave its wait.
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
    // 30 days make 2,592,000,000 ms, past 32 bits; `AbandonedDays` is 64 bits wide, so the product
    // is too.
    return _store.RemoveAbandonedPlayers(_clock() - _settings.AbandonedDays * 24 * 3600 * 1000);
}

bool Service::TakeShare(const std::string& playerId) {
    std::lock_guard lock(_sharesMutex);
    int& serving = _shares[playerId];
    // At the default of 4, a fifth call at once is refused. A refusal means that the count is at
    // least 1, so no empty entry stays behind.
    if (serving >= std::max(1, _settings.ThreadsPerPlayer)) {
        return false;
    }
    ++serving;
    return true;
}

void Service::GiveBackShare(const std::string& playerId) {
    std::lock_guard lock(_sharesMutex);
    auto found = _shares.find(playerId);
    // Entries go at zero, so the map holds only players being served and does not grow with
    // everyone who ever called.
    if (found != _shares.end() && --found->second <= 0) _shares.erase(found);
}

void Service::SweepHourly() {
    std::unique_lock lock(_sweepMutex);
    do {
        // The lock is open during the removal, so `Stop` can set its flag meanwhile; the wait
        // tests the flag before sleeping, so that stop is not missed.
        lock.unlock();
        try {
            if (int64_t removed = RemoveAbandonedPlayers()) {
                std::fprintf(stderr, "removed %lld players who never came back\n", static_cast<long long>(removed));
            }
        } catch (const std::exception& error) {
            // An exception that left the thread would end the process; instead the next hour tries
            // again.
            std::fprintf(stderr, "removing the players who never came back failed: %s\n", error.what());
        }
        lock.lock();
    } while (!_sweepWake.wait_for(lock, std::chrono::hours(1), [this] { return _stopping; }));
}

void Service::AddRoutes() {
    RouteContext context{_store, _settings, _clock};
    for (auto* routes :
         {AuthRoutes, PlayerRoutes, ItemRoutes, LeaderboardRoutes, ConfigRoutes, ServiceAccounts::Routes}) {
        for (Route& route : routes(context)) {
            Add(std::move(route));
        }
    }
}

void Service::Add(Route route) {
    auto serve = [this, who = route.Who, handler = std::move(route.Handler)](const HttpRequest& request,
                                                                             HttpResponse& response) {
        try {
            Call call{request, {}, {}};
            if (who != Access::Public) {
                std::string header = request.Header("Authorization");
                constexpr std::string_view BEARER = "Bearer ";
                if (!header.starts_with(BEARER)) {
                    throw InvalidToken();
                }
                call.TokenHash = Secrets::Sha256Hex(std::string_view(header).substr(BEARER.size()));
                auto player = _store.FindSession(call.TokenHash, _clock());
                if (!player) {
                    throw _store.IsDeletedSession(call.TokenHash, _clock()) ? AccountDeleted() : InvalidToken();
                }
                call.PlayerId = *player;
                // A player's call whose pattern names no player is nobody's: it fails closed.
                if (who == Access::Player &&
                    (request.Matches.size() < 2 || request.Matches[1].str() != call.PlayerId)) {
                    throw Forbidden();
                }
            }
            // One player's calls that wait (on a lock another holds, say) take only their share of the workers,
            // never those of every other player.
            if (!call.PlayerId.empty() && !TakeShare(call.PlayerId)) {
                throw ServiceBusy();
            }
            // Made only once the share is taken, so a refused call gives nothing back; its
            // destructor runs also when the handler throws.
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
                response.Status = 200;
                response.Body = std::move(text->Text);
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
            // The cause goes to the log alone; the caller gets a general text.
            std::fprintf(stderr, "%s %s failed: %s\n", request.Method.c_str(), request.RawPath.c_str(), error.what());
            Answer(response, ApiError(BackendErrors::INTERNAL, "the server failed; nothing was changed"));
        }
    };
    // Only the handler was moved out of the route; method and pattern are still whole. A method
    // other than GET, POST and PUT is registered as DELETE.
    std::string_view method = route.Method;
    if (method == "GET") {
        _http->Get(route.Pattern, std::move(serve));
    } else if (method == "POST") {
        _http->Post(route.Pattern, std::move(serve));
    } else if (method == "PUT") {
        _http->Put(route.Pattern, std::move(serve));
    } else {
        _http->Delete(route.Pattern, std::move(serve));
    }
}

}  // namespace Server
