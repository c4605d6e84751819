#pragma once

#include "Engine/Signals/Promise.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

inline namespace View {
inline namespace Window {
inline namespace ErrorWindow {
class BaseErrorWindowContext;
}  // namespace ErrorWindow
}  // namespace Window
}  // namespace View
class WindowDefinition;

/// Brings the game backend's client up during start-up, once the device can reach a network, and says how that went.
/// Features that need the backend wait on InitializeResultPromise, which also answers when the backend failed.
class GameServicesManager final : public ALoadableServiceManager<GameServicesManager> {
    REFLECTED(GameServicesManager);

public:
    enum class State : int32_t { Uninitialized = 0, Initialized = 1, FailedToInitialize = 2 };

    static constexpr std::string_view PRODUCTION_ENVIRONMENT_NAME = "production";
    static constexpr std::string_view TELEMETRY_DISABLED_KEY = "telemetry-disabled";
    static constexpr std::string_view NO_REACHABILITY_MESSAGE =
        "No Internet Connection! Turn mobile data on or Wi-Fi and check again.";
    /// Between two questions to the device while it reaches no network and no error window can be shown; unscaled.
    static constexpr double REACHABILITY_PAUSE_SECONDS = 3;
    /// Between two starts of the client, with _DoNotContinueUntilInitialized.
    static constexpr double RETRY_SECONDS = 5;

    State InitializeState() const { return _initializeState; }
    /// Resolved with the first state that is known; at once when one already is.
    Ref<Promise<State>> InitializeResultPromise();
    /// Logs the error and shows it until the window closes: in the dedicated error window, when one is authored, for
    /// at least `waitDuration` seconds of game time; otherwise in the window manager's.
    Task<> DisplayError(Ref<BaseErrorWindowContext> error, double waitDuration = 3);
    /// Waits for a network, then starts the client; with _DoNotContinueUntilInitialized, until it has started.
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Task<> WaitForReachability();
    Task<> InitializeSdk();
    void SetState(State state);
    void LogInitializeFailure(const std::exception_ptr& failure) const;

    bool _DisableTelemetry = false;
    /// Obsolete: the window manager's error window serves, unless this is authored.
    Ref<WindowDefinition> _ErrorWindowDefinition;
    bool _DoNotContinueUntilInitialized = false;
    State _initializeState = State::Uninitialized;
    Ref<Promise<State>> _initializeResultPromise;
    bool _errorWindowShown = false;  ///< Whether the last DisplayError had a window to wait for.
};

}  // namespace Korrin
