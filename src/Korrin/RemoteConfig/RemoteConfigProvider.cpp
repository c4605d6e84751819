#include "Korrin/RemoteConfig/RemoteConfigProvider.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(RemoteConfigProvider, ARemoteDataProvider) {}

void RemoteConfigProvider::PopulateDependencies(TypeSet& dependencies) const {
    ARemoteDataProvider::PopulateDependencies(dependencies);
    dependencies.Add<AppPlatformCoreManager>();
}

bool RemoteConfigProvider::Activate(int64_t updatedAt) {
    static EngineLocal<std::optional<int64_t>> active;
    if (*active == updatedAt) return false;
    *active = updatedAt;
    return true;
}

bool RemoteConfigProvider::ForceRefresh() {
    if (!AGame::HasInstance()) return false;
    const Weak<AGame> game = AGame::Instance();
    return game && game->IsFirstOpenInCurrentVersion();
}

void RemoteConfigProvider::LogFetchFailure(const GameServicesRequestFailed& failure) {
    Log::Error("[RemoteConfig] {}", failure.what());
    Log::Error("[RemoteConfig] Fetching from server has failed... Skipping activation.");
}

Task<> RemoteConfigProvider::LoadRoutine() {
    co_await ARemoteDataProvider::LoadRoutine();
    const Ref<IGameServicesSdk> backend = ConfigInstance();
    // A game built or started without a backend plays on its authored values at once: three attempts a second apart
    // would hold every offline start three seconds, and move all that it schedules by as much.
    if (!backend || backend->IsOffline()) {
        Log::Info("[RemoteConfig] No backend is configured: the authored values stay in force");
        SetFetchState(Korrin::FetchState::Failed);
        co_return;
    }
    // The fetch runs on by itself, so that a document that comes after the start has stopped waiting is still kept.
    _startWaits = true;
    const Task<std::optional<RemoteConfigDocument>> fetch = FetchRoutine(backend);
    co_await WhenAny({WithoutResult(fetch), Delay(START_WAIT_SECONDS, DestroyToken())});
    _startWaits = false;
    std::optional<RemoteConfigDocument> document;
    if (fetch.IsDone()) {
        document = fetch.Result();
    } else {
        if (!ForceRefresh()) document = TryReadKept();
        Log::Warning("[RemoteConfig] The backend has not sent the configuration within {} s: this start plays on {}",
                     START_WAIT_SECONDS, document ? "the one kept from an earlier start" : "the authored values");
    }
    if (!document) {
        SetFetchState(Korrin::FetchState::Failed);
        co_return;
    }
    co_await Deliver(std::move(*document));
}

Task<std::optional<RemoteConfigDocument>> RemoteConfigProvider::FetchRoutine(Ref<IGameServicesSdk> backend) {
    for (int attempt = 0; attempt < FETCH_ATTEMPTS; ++attempt) {
        try {
            // Once the start has gone on, nothing waits for a later attempt's answer.
            RemoteConfigDocument fetched = co_await backend->GetConfig(_startWaits ? START_WAIT_SECONDS : 0);
            Keep(fetched);
            co_return fetched;
        } catch (const GameServicesRequestFailed& failure) {
            // A start that has stopped waiting may already be playing on the kept document.
            if (GetFetchState() != Korrin::FetchState::Successful) SetFetchState(Korrin::FetchState::Failed);
            LogFetchFailure(failure);
        }
        co_await Delay(RETRY_DELAY_SECONDS, DestroyToken());
    }
    co_return std::nullopt;
}

Task<> RemoteConfigProvider::Deliver(RemoteConfigDocument document) {
    co_await NextFrame(DestroyToken());
    // Read before the document counts as active, so that a later one with the same time is not taken as seen.
    OrderedMap<std::string, std::string> entries;
    try {
        for (const auto& [key, value] : document.Config.Members()) {
            // A null stands for a parameter without a value, which leaves the authored default in force.
            if (!value.IsNull()) entries[key] = value.Dump();
        }
    } catch (const JsonException&) {
        // A backend that sent something else than a mapping of parameters: the authored values stay in force.
        SetFetchState(Korrin::FetchState::Failed);
        Log::WriteException(std::current_exception(), this);
        Log::Error("[RemoteConfig] Activation has failed... ");
        co_return;
    }
    if (!Activate(document.UpdatedAt)) Log::Warning("[RemoteConfig] RC already activated... ");
    co_await NextFrame(DestroyToken());
    SetRemoteDataBundle(New<Korrin::RemoteDataBundle>(std::move(entries)));
    SetFetchState(Korrin::FetchState::Successful);
}

void RemoteConfigProvider::Keep(const RemoteConfigDocument& document) {
    if (Application::SaveDirectory().empty()) return;
    Json kept = Json::MakeObject();
    kept.Set("config", document.Config);
    kept.Set("updatedAt", document.UpdatedAt);
    try {
        Files::Write(Application::SaveDirectory() / KEPT_FILE_NAME, kept.Dump());
    } catch (const std::exception& error) {
        // The next start that cannot wait for the backend then plays on an older document, or the authored values.
        Log::Warning("[RemoteConfig] The configuration could not be kept on the device: {}", error.what());
    }
}

std::optional<RemoteConfigDocument> RemoteConfigProvider::TryReadKept() {
    if (Application::SaveDirectory().empty()) return std::nullopt;
    const std::optional<std::string> text = Files::Read(Application::SaveDirectory() / KEPT_FILE_NAME);
    if (!text) return std::nullopt;
    try {
        const Json kept = Json::Parse(*text);
        const Json* config = kept.Find("config");
        const Json* updatedAt = kept.Find("updatedAt");
        if (!config || !config->IsObject()) throw JsonException("it holds no configuration");
        return RemoteConfigDocument{.Config = *config, .UpdatedAt = updatedAt ? updatedAt->AsInt64() : 0};
    } catch (const JsonException& error) {
        Log::Warning("[RemoteConfig] The configuration kept on the device cannot be read: {}", error.what());
        return std::nullopt;
    }
}

}  // namespace Korrin
