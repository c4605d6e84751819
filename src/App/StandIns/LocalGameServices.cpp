#include "App/StandIns/LocalGameServices.h"

#include "Engine/Application/Application.h"
#include "Engine/Device/Http.h"
#include "Engine/Storage/Files.h"
#include "Korrin/GameServices/HttpGameServices.h"

namespace App {

using namespace Engine;

namespace {

std::string& ConfiguredAddress() {
    static std::string address;
    return address;
}

std::filesystem::path File() {
    return Application::SaveDirectory() / LocalGameServices::FILE_NAME;
}

}  // namespace

void LocalGameServices::SetAddress(std::string address) {
    ConfiguredAddress() = std::move(address);
}

const std::string& LocalGameServices::Address() {
    return ConfiguredAddress();
}

void LocalGameServices::Install() {
    const auto client = New<Korrin::HttpGameServices>(Address());
    Korrin::IGameServicesSdk::Installed() = client;
    if (client->IsOffline()) return;
    const std::string prefix = client->Address() + "/";
    Http::AddStandIn([prefix](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (!request.Url.starts_with(prefix) || !IsDown()) return {};
        return HttpResponse{.Result = HttpResult::ConnectionError, .Error = "Couldn't connect to server"};
    });
}

bool LocalGameServices::IsDown() {
    if (Application::SaveDirectory().empty()) return false;
    const std::optional<std::string> text = Files::Read(File());
    if (!text) return false;
    try {
        const Json state = Json::Parse(*text);
        const Json* down = state.Find("down");
        return down && down->IsBool() && down->AsBool();
    } catch (const JsonException&) {
        return false;
    }
}

void LocalGameServices::SetDown(bool down) {
    Json state = Json::MakeObject();
    state.Set("down", down);
    Files::Write(File(), state.Dump());
}

Json LocalGameServices::Describe() {
    Json description = Json::MakeObject();
    description.Set("address", Address().empty() ? Json() : Json(Address()));
    description.Set("down", IsDown());
    return description;
}

void LocalGameServices::Steer(const std::vector<std::string>& words, Json& answer) {
    if (words.size() != 1 || (words[0] != "down" && words[0] != "up"))
        throw Exception("expected: service backend down|up");
    SetDown(words[0] == "down");
    answer.Set("backend", Describe());
}

}  // namespace App
