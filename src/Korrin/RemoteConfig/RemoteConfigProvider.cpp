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

void RemoteConfigProvider::LogFetchFailure(const GameServicesRequestFailed& failure) {
    // A backend out of reach is an ordinary state of a phone, and the game plays on its authored values; one that
    // answers and refuses is a fault.
    if (failure.ErrorCode() == GameServicesRequestFailed::NETWORK_ERROR) {
        Log::Warning("[RemoteConfig] {}", failure.what());
        Log::Warning("[RemoteConfig] Fetching from server has failed... Skipping activation.");
        return;
    }
    Log::Error("[RemoteConfig] {}", failure.what());
    Log::Error("[RemoteConfig] Fetching from server has failed... Skipping activation.");
}

Task<> RemoteConfigProvider::LoadRoutine() {
    co_await ARemoteDataProvider::LoadRoutine();
    const Ref<IGameServicesSdk> backend = IGameServicesSdk::Installed();
    // A game built or started without a backend plays on its authored values at once: three attempts a second apart
    // would hold every offline start three seconds, and move all that it schedules by as much.
    if (!backend || backend->IsOffline()) {
        Log::Info("[RemoteConfig] No backend is configured: the authored values stay in force");
        SetFetchState(FetchState::Failed);
        co_return;
    }
    std::optional<RemoteConfigDocument> fetched;
    for (int attempt = 0; attempt < FETCH_ATTEMPTS && !fetched; ++attempt) {
        try {
            fetched = co_await backend->GetConfig();
            continue;
        } catch (const GameServicesRequestFailed& failure) {
            SetFetchState(FetchState::Failed);
            LogFetchFailure(failure);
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
