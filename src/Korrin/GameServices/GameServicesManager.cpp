#include "Korrin/GameServices/GameServicesManager.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Korrin {

REFLECT(GameServicesManager, ABaseLoadableServiceManager) {
    FIELD(_DisableTelemetry);
}

Ref<IGameServicesSdk>& IGameServicesSdk::Installed() {
    static EngineLocal<Ref<IGameServicesSdk>> sdk;
    return *sdk;
}

Task<> GameServicesManager::LoadRoutine(ProgressCallback) {
    co_await InitializeSdk();
}

Task<> GameServicesManager::InitializeSdk() {
    GameServicesOptions options{.Environment = std::string(PRODUCTION_ENVIRONMENT_NAME)};
    if (_DisableTelemetry) options.Flags.emplace_back(TELEMETRY_DISABLED_KEY, true);
    try {
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        if (!sdk) throw Exception("no game services are installed");
        co_await sdk->Initialize(std::move(options));
        SetState(State::Initialized);
    } catch (const std::exception& failure) {
        Log::Error("[GameServicesManager] failed. Read exception below.\n{}", failure.what());
        SetState(State::FailedToInitialize);
    }
}

void GameServicesManager::SetState(State state) {
    _initializeState = state;
    if (_initializeResultPromise) _initializeResultPromise->Dispatch(state);
}

Ref<Promise<GameServicesManager::State>> GameServicesManager::InitializeResultPromise() {
    if (!_initializeResultPromise) _initializeResultPromise = New<Promise<State>>();
    if (_initializeState != State::Uninitialized) _initializeResultPromise->Dispatch(_initializeState);
    return _initializeResultPromise;
}

}  // namespace Korrin
