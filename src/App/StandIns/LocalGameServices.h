#pragma once

#include "Korrin/GameServices/IGameServicesSdk.h"

namespace App {

/// Stands in for the game backend's client while the game has no backend to reach: it starts on the next frame, or
/// fails when told to, and serves nothing else yet.
class LocalGameServices final : public Korrin::IGameServicesSdk {
public:
    static void Install();

    Engine::Task<> Initialize(Korrin::GameServicesOptions options) override;
    bool IsInitialized() const override { return _initialized; }

    /// The next start fails.
    bool Unavailable = false;

private:
    bool _initialized = false;
};

}  // namespace App
