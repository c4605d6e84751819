#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "Server/Routes.h"
#include "Server/Settings.h"
#include "Server/Store.h"

namespace Server {

class HttpServer;

/// The HTTP face of the backend. It keeps no state of its own between requests: everything is in the store, so
/// any number of instances may serve one store.
class Service {
public:
    /// The clock is the server's; tests may turn it forward.
    Service(IStore& store, Settings settings, std::function<Millis()> clock = {});
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// Binds the settings' host and port; false when that fails. `Port()` then tells which port it took.
    bool Bind();
    int Port() const { return _port; }
    /// Serves until `Stop()`. Removes the players who never came back at once, and every hour after.
    void Listen();
    void Stop();
    /// Removes the players who hold nothing and were last seen `abandoned-days` ago; answers how many went.
    int64_t RemoveAbandonedPlayers();
    /// Serves a route: checks who calls, takes their share of the workers, and answers what the handler answers or
    /// throws. Every area's routes are added at construction.
    void Add(Route route);

private:
    /// Adds the calls of every area (`Routes.h`).
    void AddRoutes();
    void SweepHourly();
    /// Counts one more call of the player being served; false, and nothing counted, when they have their share.
    bool TakeShare(const std::string& playerId);
    void GiveBackShare(const std::string& playerId);

    IStore& _store;
    Settings _settings;
    std::function<Millis()> _clock;
    std::unique_ptr<HttpServer> _http;
    int _port = 0;

    std::mutex _sharesMutex;
    std::unordered_map<std::string, int> _shares;  ///< The calls of each player being served now.

    std::mutex _sweepMutex;
    std::condition_variable _sweepWake;
    bool _stopping = false;
    std::thread _sweeper;
};

/// The wall clock in milliseconds since the Unix epoch.
Millis SystemClock();

}  // namespace Server
