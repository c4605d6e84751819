#include "Server/Routes.h"

#include "Server/Api.h"

namespace Server {

using Engine::Json;

/// The health check and the remote configuration.
std::vector<Route> ConfigRoutes(const RouteContext& context) {
    return {
        {"GET", "/v1/health", Access::Public,
         [](Call&) {
             Json json = Json::MakeObject();
             json.Set("ok", true);
             return json;
         }},
        // The remote configuration is the same for everyone, and is read before anyone signs in.
        {"GET", "/v1/config", Access::Public,
         [context](Call&) {
             Json json = Json::MakeObject();
             auto config = context.Store.Config();
             json.Set("config", config ? Json::Parse(config->first) : Json::MakeObject());
             json.Set("updatedAt", config ? config->second : 0);
             return json;
         }},
    };
}

}  // namespace Server
