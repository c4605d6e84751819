#include "App/StandIns/LocalNetwork.h"

#include "App/StandIns/LocalGameServices.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/Http.h"

namespace App {

using namespace Engine;

void LocalNetwork::Install() {
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Http::AddStandIn([](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Method != "HEAD" || Device::InternetReachability() == NetworkReachability::NotReachable) return {};
        return HttpResponse::FromStatus(200);
    });
}

void LocalNetwork::Steer(const std::vector<std::string>& words, Json& answer) {
    if (words.size() != 1 || (words[0] != "offline" && words[0] != "online"))
        throw Exception("expected: service network offline|online");
    const bool online = words[0] == "online";
    Device::SimulateReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                        : NetworkReachability::NotReachable);
    answer.Set("network", online ? "online" : "offline");
}

}  // namespace App
