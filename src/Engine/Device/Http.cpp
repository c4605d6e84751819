#include "Engine/Device/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <list>
#include <memory>
#include <thread>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/HttpTransfer.h"
#include "Engine/Tasks/Waits.h"

namespace Engine {

HttpResponse HttpResponse::FromStatus(int statusCode, std::string body) {
    // Redirects and 304 count as success too; 404 keeps its body but gains an error text.
    if (statusCode < 400) return {HttpResult::Success, statusCode, std::move(body)};
    return {HttpResult::ProtocolError, statusCode, std::move(body), fmt::format("HTTP status {}", statusCode)};
}

namespace Http {
namespace {

EngineLocal<std::list<StandIn>> standIns;

/// A transfer is kept until its thread ends, so that cancelling never makes a frame wait for a name server.
EngineLocal<std::vector<std::shared_ptr<HttpTransfer>>> transfers;

}  // namespace

Task<HttpResponse> Send(HttpRequest request, CancellationToken token) {
    co_await NextFrame(token);
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
        co_return HttpResponse{.Result = HttpResult::ConnectionError, .Error = "The network is not reachable"};
    }
    // The latest added is asked first, so it can override earlier ones; an empty result passes the
    // request on.
    for (const StandIn& standIn : *standIns) {
        if (auto response = standIn(request)) co_return *response;
    }

    std::erase_if(*transfers, [](const auto& transfer) { return transfer->IsDone(); });
    const auto transfer = transfers->emplace_back(std::make_shared<HttpTransfer>(std::move(request)));
    // Runs on normal return, on an exception from the wait and when the suspended task is
    // destroyed.
    const ScopeExit abandon([&] { transfer->Abandon(); });
    co_await Until([&] { return transfer->IsDone(); }, token);
    co_return transfer->TakeResponse();
}

void WaitForTransfers(double maxSeconds) {
    using std::chrono::steady_clock;
    // One deadline serves all transfers, so their waits do not add up.
    const steady_clock::time_point deadline = steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(
                                                                        std::chrono::duration<double>(maxSeconds));
    for (const auto& transfer : *transfers) {
        const steady_clock::time_point until = std::min(deadline, transfer->HeldUntil());
        while (!transfer->IsDone() && !transfer->IsAbandoned() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
}

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        // Limiting letters to ASCII makes the result independent of the locale: "é" in UTF-8
        // becomes "%C3%A9".
        const bool unreserved = (c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        escaped += unreserved ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

void AddStandIn(StandIn standIn) {
    standIns->push_front(std::move(standIn));
}

}  // namespace Http

}  // namespace Engine
