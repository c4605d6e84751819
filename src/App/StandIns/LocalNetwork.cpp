#include "App/StandIns/LocalNetwork.h"

#include "App/StandIns/LocalGameServices.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/Http.h"

namespace App {

using namespace Engine;

namespace {

/// Kept across the starts of one process, as a device's network outlives the game.
bool& Offline() {
    static bool offline = false;
    return offline;
}

NetworkReachability Reachability() {
    return Offline() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

void LocalNetwork::Install() {
    Device::SimulateReachability(Reachability());
    Http::AddStandIn([](const HttpRequest& request) -> std::optional<HttpResponse> {
        // An empty optional means no response from here: a GET gets none at all, and a HEAD gets
        // status 200 unless the device is offline.
        if (request.Method != "HEAD" || Device::InternetReachability() == NetworkReachability::NotReachable) return {};
        return HttpResponse::FromStatus(200);
    });
}

void LocalNetwork::Steer(const std::vector<std::string>& words, Json& answer) {
    if (words.size() != 1 || (words[0] != "offline" && words[0] != "online"))
        throw Exception("expected: service network offline|online");
    Offline() = words[0] == "offline";
    Device::SimulateReachability(Reachability());
    answer.Set("network", words[0]);
}

}  // namespace App
