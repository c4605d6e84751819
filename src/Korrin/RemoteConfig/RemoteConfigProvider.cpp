#include "Korrin/RemoteConfig/RemoteConfigProvider.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Korrin {

REFLECT(RemoteConfigProvider, ARemoteDataProvider) {}

void RemoteConfigProvider::PopulateDependencies(TypeSet& dependencies) const {
    dependencies.Add<AppPlatformCoreManager>();
}

bool RemoteConfigProvider::Activate(int64_t updatedAt) {
    static EngineLocal<std::optional<int64_t>> active;
    if (*active == updatedAt) return false;
    *active = updatedAt;
    return true;
}

void RemoteConfigProvider::LogFetchFailure(const GameServicesRequestFailed& failure, bool noBackend) {
    // A game built or started without a backend plays on its authored values, and a backend out of reach is an
    // ordinary state of a phone: neither is a fault. One that answers and refuses is.
    if (noBackend) {
        Log::Info("[RemoteConfig] {}", failure.what());
        Log::Info("[RemoteConfig] Fetching from server has failed... Skipping activation.");
    } else if (failure.ErrorCode() == GameServicesRequestFailed::NETWORK_ERROR) {
        Log::Warning("[RemoteConfig] {}", failure.what());
        Log::Warning("[RemoteConfig] Fetching from server has failed... Skipping activation.");
    } else {
        Log::Error("[RemoteConfig] {}", failure.what());
        Log::Error("[RemoteConfig] Fetching from server has failed... Skipping activation.");
    }
}

Task<> RemoteConfigProvider::LoadRoutine() {
    co_await ARemoteDataProvider::LoadRoutine();
    const Ref<IGameServicesSdk> backend = IGameServicesSdk::Installed();
    std::optional<RemoteConfigDocument> fetched;
    for (int attempt = 0; attempt < FETCH_ATTEMPTS && !fetched; ++attempt) {
        try {
            // Without a backend an attempt fails as one that cannot reach it does, and waits as long.
            if (!backend || backend->IsOffline())
                throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is configured");
            fetched = co_await backend->GetConfig();
            continue;
        } catch (const GameServicesRequestFailed& failure) {
            SetFetchState(FetchState::Failed);
            LogFetchFailure(failure, !backend || backend->IsOffline());
        }
        co_await Delay(RETRY_DELAY_SECONDS, DestroyToken());
    }
    if (!fetched) co_return;

    co_await NextFrame(DestroyToken());
    if (!Activate(fetched->UpdatedAt)) Log::Warning("[RemoteConfig] RC already activated... ");
    co_await NextFrame(DestroyToken());
    OrderedMap<std::string, std::string> entries;
    for (const auto& [key, value] : fetched->Config.Members()) {
        // A null stands for a parameter without a value, which leaves the authored default in force.
        if (!value.IsNull()) entries[key] = value.Dump();
    }
    SetRemoteDataBundle(New<RemoteDataBundle>(std::move(entries)));
    SetFetchState(FetchState::Successful);
}

}  // namespace Korrin
