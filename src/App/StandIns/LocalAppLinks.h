#pragma once

#include <string>
#include <vector>

#include "Engine/Json/Json.h"
#include "Korrin/DeepLinking/DeepLinkAdapters.h"

namespace App {

/// Stands in for the system's app links: the link that the program was started with, and those that playtest hands
/// over while it runs. A link arrives on the next frame, as a phone's would; one that is not ours, or is malformed, is
/// refused with a warning.
class LocalAppLinks final : public Korrin::IAppLinks {
public:
    static void Install();
    /// `lanternkeep --link URL`: it opens the game that starts next.
    static void SetLaunchLink(std::string url);
    /// playtest's `service link URL`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

    Engine::Signal<Korrin::DeepLinkData>& LinkActivatedSignal() override { return _linkActivated; }
    std::optional<Korrin::DeepLinkData> TakeLaunchLink() override;

private:
    Engine::Task<> Deliver(Korrin::DeepLinkData data);

    Engine::Signal<Korrin::DeepLinkData> _linkActivated;
};

}  // namespace App
