#pragma once

#include "Korrin/Adverts/DirectSdk/IDirectAdsSdk.h"

namespace App {

/// Stands in for the second ad service. Its ads are the mediation stand-in's placeholder, and it follows the same
/// switches: a format that the mediation is told to leave unfilled or to fail, it leaves unfilled or fails too.
/// Every answer comes on a later frame.
class LocalDirectAds final : public Korrin::IDirectAdsSdk {
public:
    static void Install();

    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitializeCallback completed) override;
    void OpenAdInspector(std::function<void(std::optional<Korrin::DirectAdError>)> closed) override;
    void LoadAd(Korrin::DirectAdFormat format, const std::string& unit, const Extras& extras,
                LoadCallback completed) override;

    /// The extras of the last request, as the service would have them.
    const Extras& LastExtras() const { return _lastExtras; }

private:
    Engine::Task<> Start(InitializeCallback completed);
    Engine::Task<> Answer(Korrin::DirectAdFormat format, std::string unit, LoadCallback completed);

    Extras _lastExtras;
};

}  // namespace App
