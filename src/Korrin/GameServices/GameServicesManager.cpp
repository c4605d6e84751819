/*
 * Starts the installed backend client during loading and publishes the result. LoadRoutine first
 * waits for a network, then runs InitializeSdk once, or again and again when the game must not go
 * on without the backend. Failures are logged and shown by DisplayError, which notes in
 * _errorWindowShown whether there was a window to wait for. The result lives in _initializeState
 * and reaches waiting features through a promise that is made on first request. The base SDK's
 * calls are defined here too, each failing until a backend overrides it.
 */
#include "Korrin/GameServices/GameServicesManager.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/GameServicesErrorWindow.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/GameServices/StartUpWindow.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(GameServicesManager, ALoadableServiceManager<>) {
    FIELD(_DisableTelemetry);
    FIELD(_DoNotContinueUntilInitialized).Alias("DoNotContinueUntilInitialized");
    FIELD(_ErrorWindowDefinition).With(Obsolete("Use WindowManager error window instead."));
}

// Returns a reference, so the same call serves to install a client and to read it; it is null
// until one is assigned.
Ref<IGameServicesSdk>& IGameServicesSdk::Installed() {
    static EngineLocal<Ref<IGameServicesSdk>> sdk;
    return *sdk;
}

namespace {

GameServicesRequestFailed NotServed() {
    return GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "This backend serves no such call");
}

}  // namespace

// A plain function, so this one throws at the call itself, unlike the tasks below.
void IGameServicesSdk::SwitchProfile(std::string) {
    throw NotServed();
}
Task<> IGameServicesSdk::SignInAnonymously(bool) {
    throw NotServed();
    // Never reached, but its presence makes the function a coroutine. Without it the throw would
    // leave at the call and not from within the task. The same holds for the calls that follow.
    co_return;
}
Task<> IGameServicesSdk::SignInWithPlatformCode(std::string, bool) {
    throw NotServed();
    co_return;
}
Task<> IGameServicesSdk::LinkPlatformCode(std::string, bool) {
    throw NotServed();
    co_return;
}
Task<GameServicesPlayerInfo> IGameServicesSdk::GetPlayerInfo() {
    throw NotServed();
    co_return {};
}
Task<std::vector<GameServicesNotification>> IGameServicesSdk::GetNotifications() {
    throw NotServed();
    co_return {};
}
Task<std::string> IGameServicesSdk::UpdatePlayerName(std::string) {
    throw NotServed();
    co_return {};
}
Task<> IGameServicesSdk::DeleteAccount() {
    throw NotServed();
    co_return;
}
Task<LeaderboardScores> IGameServicesSdk::GetScores(std::string, LeaderboardPageOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardEntry> IGameServicesSdk::AddPlayerScore(std::string, double, LeaderboardOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardEntry> IGameServicesSdk::GetPlayerScore(std::string, LeaderboardOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardScores> IGameServicesSdk::GetScoresAroundPlayer(std::string, LeaderboardRangeOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardEntry> IGameServicesSdk::GetPlayerVersionScore(std::string, std::string, LeaderboardOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardPlayerScores> IGameServicesSdk::GetScoresByPlayerIds(std::string, std::vector<std::string>,
                                                                     LeaderboardOptions) {
    throw NotServed();
    co_return {};
}
Task<LeaderboardVersions> IGameServicesSdk::GetLeaderboardVersions(std::string, LeaderboardOptions) {
    throw NotServed();
    co_return {};
}
Task<std::vector<CloudItemKey>> IGameServicesSdk::SaveItems(OrderedMap<std::string, Json>,
                                                            OrderedMap<std::string, std::string>) {
    throw NotServed();
    co_return {};
}
Task<OrderedMap<std::string, CloudItem>> IGameServicesSdk::LoadItems(std::optional<std::vector<std::string>>) {
    throw NotServed();
    co_return {};
}
Task<> IGameServicesSdk::DeleteItem(std::string) {
    throw NotServed();
    co_return;
}
Task<RemoteConfigDocument> IGameServicesSdk::GetConfig(double) {
    throw NotServed();
    co_return {};
}
Task<std::vector<CloudItemKey>> IGameServicesSdk::ListItemKeys() {
    throw NotServed();
    co_return {};
}

// Both services are used while loading: one for the connection check, the other for error windows.
// The base's own dependencies must be kept, hence the call to it first.
void GameServicesManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<NetworkConnectivityManager, WindowManager>();
}

Task<> GameServicesManager::LoadRoutine(ProgressCallback) {
    const Weak<NetworkConnectivityManager> connectivity = AGame::TryGetService<NetworkConnectivityManager>();
    // Only logged; the wait below asks the device itself and decides when to go on.
    if (connectivity && !connectivity->IsConnected()) Log::Error("[GameServicesManager] No internet connection.");
    co_await WaitForReachability();
    while (true) {
        co_await InitializeSdk();
        // Without _DoNotContinueUntilInitialized one attempt is enough, whatever its result. With
        // it, each failure first waits for its error window, if one opened, and then for five more
        // seconds.
        if (_initializeState == State::Initialized || !_DoNotContinueUntilInitialized) break;
        co_await DelayRealtime(RETRY_SECONDS, DestroyToken());
    }
    // Success was already dispatched inside InitializeSdk; this call is what announces a failure
    // once no further attempt follows.
    SetState(_initializeState);
}

// Returns at once when the device reaches a network. Otherwise each round shows the message, waits
// as far as there is something to wait for, and asks again.
Task<> GameServicesManager::WaitForReachability() {
    while (Device::InternetReachability() == NetworkReachability::NotReachable) {
        co_await DisplayError(New<BaseErrorWindowContext>(std::string(NO_REACHABILITY_MESSAGE)), 3);
        // The player's closing the window is the question to ask again; without a window to show, the device is
        // asked at a steady pace rather than every frame.
        if (!_errorWindowShown) co_await DelayRealtime(REACHABILITY_PAUSE_SECONDS, DestroyToken());
    }
}

Task<> GameServicesManager::InitializeSdk() {
    GameServicesOptions options{.Environment = std::string(PRODUCTION_ENVIRONMENT_NAME)};
    if (_DisableTelemetry) options.Flags.emplace_back(TELEMETRY_DISABLED_KEY, true);
    // Kept outside the try because co_await is not allowed inside a handler: the handlers fill the
    // text, and the window is awaited after them.
    std::string message;
    try {
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        // Thrown to share the logging and the error window with a client that fails to start.
        if (!sdk) throw Exception("no game services are installed");
        co_await sdk->Initialize(std::move(options));
        SetState(State::Initialized);
        co_return;
    } catch (const GameServicesRequestFailed& failure) {
        // The backend's code goes in front of its message: code 7 with "Busy" reads "(7) Busy".
        // This handler must stand before the general one, which would lose the code.
        message = fmt::format("({}) {}", failure.ErrorCode(), failure.what());
        LogInitializeFailure(std::current_exception());
    } catch (const std::exception& failure) {
        message = failure.what();
        LogInitializeFailure(std::current_exception());
    }
    // Set without SetState, so that this attempt's failure is not dispatched while LoadRoutine may
    // still try again. A call of InitializeResultPromise in the meantime does dispatch it.
    _initializeState = State::FailedToInitialize;
    co_await DisplayError(New<BaseErrorWindowContext>(std::move(message)), 0);
}

Task<> GameServicesManager::DisplayError(Ref<BaseErrorWindowContext> error, double waitDuration) {
    Log::Error("[GameServices] GameServices error: {}", error->ErrorMessage);
    // Reset first, so that each early return below leaves "no window shown" for
    // WaitForReachability.
    _errorWindowShown = false;
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) co_return;
    if (!_ErrorWindowDefinition) {
        // This window has no minimum time: waitDuration counts only for the authored window below.
        const Ref<WindowDetail> detail = windows->OpenErrorWindow(error);
        _errorWindowShown = static_cast<bool>(detail);
        if (detail) co_await WaitForStartUpWindow(detail, DestroyToken());
        co_return;
    }
    const Ref<WindowDetail> detail = windows->OpenWindowOnRoot(
        _ErrorWindowDefinition, New<GameServicesErrorWindowContext>(New<GameServicesError>(error->ErrorMessage)));
    if (!detail) co_return;
    _errorWindowShown = true;
    std::vector<Task<>> waits;
    waits.push_back(WaitForStartUpWindow(detail, DestroyToken()));
    waits.push_back(Delay(waitDuration, DestroyToken()));
    // Both waits must end. With a duration of 3, closing after 1 second still waits until 3, and
    // closing after 10 ends at 10. Destroying the manager cancels the wait.
    co_await WithCancellation(WhenAll(std::move(waits)), DestroyToken());
}

void GameServicesManager::LogInitializeFailure(const std::exception_ptr& failure) const {
    Log::Error("[GameServicesManager] failed. Read exception below.");
    Log::WriteException(failure, this);
}

void GameServicesManager::SetState(State state) {
    _initializeState = state;
    // Before anyone has asked for the promise the state is only stored; InitializeResultPromise
    // hands it on later.
    if (_initializeResultPromise) _initializeResultPromise->Dispatch(state);
}

// Callers share one promise. It is created on the first call, and a state already known is
// dispatched on each call, so a late caller does not wait for a SetState that has passed.
Ref<Promise<GameServicesManager::State>> GameServicesManager::InitializeResultPromise() {
    if (!_initializeResultPromise) _initializeResultPromise = New<Promise<State>>();
    if (_initializeState != State::Uninitialized) _initializeResultPromise->Dispatch(_initializeState);
    return _initializeResultPromise;
}

}  // namespace Korrin
