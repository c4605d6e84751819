/*
 * Keeps at most one link for the next start and passes later ones to listeners through a signal.
 * Both go through the same parser, but a launch link is parsed only when it is taken, a steered
 * one at once.
 */
#include "App/StandIns/LocalAppLinks.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Engine;
using namespace Korrin;

namespace {

/// Kept across the starts of one process, as the system keeps the link until the game has started.
std::optional<std::string>& LaunchLink() {
    static std::optional<std::string> link;
    return link;
}

std::optional<DeepLinkData> Parse(const std::string& url) {
    std::string reason;
    std::optional<DeepLinkData> data = DeepLinkUrl::TryParse(url, &reason);
    if (!data) Log::Warning("[AppLinks] Refused the link '{}': {}", url, reason);
    return data;
}

}  // namespace

void LocalAppLinks::Install() {
    IAppLinks::Installed() = New<LocalAppLinks>();
}

void LocalAppLinks::SetLaunchLink(std::string url) {
    LaunchLink() = std::move(url);
}

std::optional<DeepLinkData> LocalAppLinks::TakeLaunchLink() {
    // The slot is emptied before parsing, so a refused link is not tried again on the next start.
    const std::optional<std::string> url = std::exchange(LaunchLink(), std::nullopt);
    return url ? Parse(*url) : std::nullopt;
}

void LocalAppLinks::Steer(const std::vector<std::string>& words, Json& answer) {
    if (words.size() != 1) throw Exception("expected: service link URL");
    answer.Set("link", words[0]);
    const std::optional<DeepLinkData> data = Parse(words[0]);
    answer.Set("delivered", data.has_value());
    const auto links = Cast<LocalAppLinks>(IAppLinks::Installed().Get());
    if (data && links) links->Deliver(*data);
}

// The data is taken by value because the coroutine outlasts the call in Steer, whose local would
// be gone after the wait.
Task<> LocalAppLinks::Deliver(DeepLinkData data) {
    co_await NextFrame();
    _linkActivated.Dispatch(data);
}

}  // namespace App
