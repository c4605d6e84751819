#include "App/StandIns/LocalGameServices.h"

#include "App/StandIns/StandInFile.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "Engine/Device/Http.h"
#include "Engine/Time/Clock.h"
#include "Korrin/GameServices/HttpGameServices.h"

namespace App {

using namespace Engine;

namespace {

std::string& ConfiguredAddress() {
    static std::string address;
    return address;
}

/// The device of a play script runs on a virtual clock, which runs faster than the machine's and jumps, while the local
/// server stamps its items by the machine's. Each request notes where both clocks stood as it left and as its answer
/// came, so that a time of the server reads as what the device's clock said at that moment, and the cloud's times
/// compare with the device's as they would on a phone. Kept for the whole process, across restarts and new devices.
/// On the real clock it reads the server's times as they are.
class VirtualClockMap final : public Korrin::BackendClockMap {
public:
    static const std::shared_ptr<VirtualClockMap>& Instance() {
        static const auto map = std::make_shared<VirtualClockMap>();
        return map;
    }

    void Sample() override {
        if (!Clock::IsVirtual()) return;
        const std::scoped_lock lock(_mutex);
        const int64_t real = RealMilliseconds();
        if (!_samples.empty() && _samples.back().first >= real) {
            // Within one millisecond the later reading of the device's clock stands for both.
            _samples.back().second = Clock::UtcNow();
            return;
        }
        _samples.emplace_back(real, Clock::UtcNow());
    }

    DateTime ToDevice(DateTime server) const override {
        if (!Clock::IsVirtual()) return server;
        const std::scoped_lock lock(_mutex);
        const int64_t real = server.ToUnixMilliseconds();
        const auto after = std::ranges::upper_bound(_samples, real, {}, &Sample_::first);
        if (after == _samples.begin()) return server;
        const auto& [sampledReal, sampledDevice] = *std::prev(after);
        DateTime device = sampledDevice + TimeSpan::FromMilliseconds(static_cast<double>(real - sampledReal));
        if (after != _samples.end() && device > after->second) device = after->second;
        return device;
    }

    Json ToJson() const {
        const std::scoped_lock lock(_mutex);
        Json samples = Json::MakeArray();
        for (const auto& [real, device] : _samples) {
            samples.Append(Json::MakeArray({Json(real), Json(device.ToUnixMilliseconds())}));
        }
        return samples;
    }

    void Take(const Json& samples) {
        const std::scoped_lock lock(_mutex);
        _samples.clear();
        if (!samples.IsArray()) return;
        for (const Json& sample : samples.Items()) {
            if (!sample.IsArray() || sample.Items().size() != 2 || !sample.Items()[0].IsInteger() ||
                !sample.Items()[1].IsInteger())
                continue;
            const int64_t real = sample.Items()[0].AsInt64();
            if (!_samples.empty() && _samples.back().first >= real) continue;
            _samples.emplace_back(real, DateTime::FromUnixMilliseconds(sample.Items()[1].AsInt64()));
        }
    }

private:
    using Sample_ = std::pair<int64_t, DateTime>;

    static int64_t RealMilliseconds() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    mutable std::mutex _mutex;
    std::vector<Sample_> _samples;
};

constexpr StandInFile STATE_FILE{LocalGameServices::FILE_NAME, "local backend's"};

}  // namespace

void LocalGameServices::SetAddress(std::string address) {
    ConfiguredAddress() = std::move(address);
}

const std::string& LocalGameServices::Address() {
    return ConfiguredAddress();
}

void LocalGameServices::Install() {
    const auto client = New<Korrin::HttpGameServices>(Address(), VirtualClockMap::Instance());
    Korrin::IGameServicesSdk::Installed() = client;
    if (client->IsOffline()) return;
    const std::string prefix = client->Address() + "/";
    // The client samples as each answer comes, and this as each request leaves: the server stamps what it writes in
    // between, while the frames of a virtual clock wait for the answer.
    Http::AddStandIn([prefix](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (!request.Url.starts_with(prefix)) return {};
        VirtualClockMap::Instance()->Sample();
        if (!IsDown()) return {};
        return HttpResponse{.Result = HttpResult::ConnectionError, .Error = "Couldn't connect to server"};
    });
}

bool LocalGameServices::IsDown() {
    const Json state = STATE_FILE.Read();
    const Json* down = state.Find("down");
    return down && down->IsBool() && down->AsBool();
}

void LocalGameServices::SetDown(bool down) {
    Json state = Json::MakeObject();
    state.Set("down", down);
    STATE_FILE.Write(state);
}

Json LocalGameServices::Describe() {
    Json description = Json::MakeObject();
    description.Set("address", Address().empty() ? Json() : Json(Address()));
    description.Set("down", IsDown());
    return description;
}

Json LocalGameServices::ClockSamples() {
    return VirtualClockMap::Instance()->ToJson();
}

void LocalGameServices::TakeClockSamples(const Json& samples) {
    VirtualClockMap::Instance()->Take(samples);
}

void LocalGameServices::Steer(const std::vector<std::string>& words, Json& answer) {
    if (words.size() != 1 || (words[0] != "down" && words[0] != "up"))
        throw Exception("expected: service backend down|up");
    SetDown(words[0] == "down");
    answer.Set("backend", Describe());
}

}  // namespace App
