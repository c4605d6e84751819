#pragma once

#include "Engine/Signals/Promise.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

/// Brings the game backend's client up during start-up, and says how that went. Features that need the backend wait
/// on InitializeResultPromise, which also answers when the backend failed.
class GameServicesManager final : public ALoadableServiceManager<GameServicesManager> {
    REFLECTED(GameServicesManager);

public:
    enum class State : int32_t { Uninitialized = 0, Initialized = 1, FailedToInitialize = 2 };

    static constexpr std::string_view PRODUCTION_ENVIRONMENT_NAME = "production";
    static constexpr std::string_view TELEMETRY_DISABLED_KEY = "telemetry-disabled";

    State InitializeState() const { return _initializeState; }
    /// Resolved with the first state that is known; at once when one already is.
    Ref<Promise<State>> InitializeResultPromise();

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    Task<> InitializeSdk();
    void SetState(State state);

    bool _DisableTelemetry = false;
    State _initializeState = State::Uninitialized;
    Ref<Promise<State>> _initializeResultPromise;
};

}  // namespace Korrin
