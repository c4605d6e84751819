#include "Korrin/RemoteData/RemoteDataManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/RemoteData/DataParsers.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

REFLECT(RemoteDataManager, ALoadableServiceManager<>) {
    FIELD(_Providers);
    FIELD(_LocalOverrides);
}

void RemoteDataManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<GlobalDataRuntimeLoader>();
    for (const Ref<ARemoteDataProvider>& provider : _Providers) {
        if (provider) provider->PopulateDependencies(dependencies);
    }
}

void RemoteDataManager::RefreshProviders() {
    _providers.clear();
    const auto add = [this](ARemoteDataProvider* provider) {
        if (provider && std::ranges::find(_providers, provider) == _providers.end()) _providers.emplace_back(provider);
    };
    for (const Ref<ARemoteDataProvider>& provider : _Providers) add(provider.Get());
    for (ARemoteDataProvider* provider : Owner().GetComponentsInChildren<ARemoteDataProvider>()) add(provider);
    _Providers = _providers;
}

Task<> RemoteDataManager::LoadRoutine(ProgressCallback) {
    _remoteDataHolder = nullptr;
    for (const Ref<ADataParser<>>& parser : DataParserDefinitionsProvider::GetParsers()) {
        if (auto* holder = Cast<RemoteDataHolder>(parser.Get())) {
            _remoteDataHolder = holder;
            break;
        }
    }
    RefreshProviders();
    const Ref<JsonSerializer> serializer = RemoteDataUtils::CreateTempJsonSerializer();
    for (const Ref<ARemoteDataProvider>& provider : std::vector(_providers)) {
        co_await provider->LoadRoutine();
        FetchState state;
        Ref<IRemoteDataBundle> bundle;
        if (provider->TryGetLoadResult(state, bundle))
            DataParserDefinitionsProvider::ImportDataBundle(serializer.Get(), bundle.Get());
    }
    if (_LocalOverrides)
        DataParserDefinitionsProvider::ImportDataBundle(serializer.Get(), _LocalOverrides->GetDataBundle().Get());
    OnLoaded();
}

const Json* RemoteDataManager::TryGetCachedValue(std::string_view id) const {
    return _remoteDataHolder ? _remoteDataHolder->TryGetValue(id) : nullptr;
}

OrderedMap<std::string, Json> RemoteDataManager::GetAllCachedValues() const {
    return _remoteDataHolder ? _remoteDataHolder->GetAllCachedValues() : OrderedMap<std::string, Json>();
}

std::optional<RemoteDataValue> RemoteDataManager::TryGetRemoteDataValue(std::string_view id,
                                                                        const std::vector<std::string>& tree,
                                                                        bool logWarnings) const {
    auto [value, found] = Lookup(id, tree, logWarnings);
    return found ? std::optional(std::move(value)) : std::nullopt;
}

std::pair<RemoteDataValue, bool> RemoteDataManager::Lookup(std::string_view id, const std::vector<std::string>& tree,
                                                           bool logWarnings) const {
    if (Strings::Trim(id).empty()) {
        if (logWarnings) Log::Warning("[RemoteDataExtensionMethods] id is null or empty!");
        return {RemoteDataValue(), false};
    }
    const Json* token = TryGetCachedValue(id);
    RemoteDataValue value = token ? RemoteDataValue::FromToken(*token) : RemoteDataValue();
    if (!value.HasValue()) {
        if (logWarnings) Log::Warning("[RemoteDataExtensionMethods] Fetch of '{}' failed", id);
        return {std::move(value), false};
    }
    if (tree.empty()) return {std::move(value), true};
    std::optional<RemoteDataValue> child = value.TryGetChildValue(tree);
    if (child && child->HasValue()) return {std::move(*child), true};
    if (logWarnings) {
        const std::string path = Strings::Join(tree, ".");
        if (!child) {
            Log::Warning("[RemoteDataExtensionMethods] Remote value in path: '{}/{}' does not exist or is broken!", id,
                         path);
        } else {
            Log::Warning("[RemoteDataExtensionMethods] Remote Value of '{}/{}' is empty", id, path);
        }
    }
    // The key itself was there: a reader that failed on the path may still make something of the whole value.
    return {std::move(value), false};
}

bool RemoteDataManager::TryPopulateFromRemoteData(Object* target, std::string_view id,
                                                  const std::vector<std::string>& tree, bool logWarnings) const {
    const std::optional<RemoteDataValue> value = TryGetRemoteDataValue(id, tree, logWarnings);
    if (!value) {
        if (logWarnings) Log::Warning("[RemoteDataExtensionMethods] Remote data has no value!");
        return false;
    }
    if (!target) {
        if (logWarnings) Log::Warning("[RemoteDataExtensionMethods] Object to populate is null!");
        return false;
    }
    return JsonDataStorageUtils::TryPopulate(value->StringValue(), *target);
}

void RemoteDataManager::UpdateValue(const RemoteUpdateResolveDelegate<RemoteDataValue>& resolve, std::string_view id,
                                    const std::vector<std::string>& tree, bool logWarnings) const {
    const auto [value, found] = Lookup(id, tree, logWarnings);
    resolve(value, found ? RemoteUpdateResolveResult::Success : RemoteUpdateResolveResult::Fail);
}

void RemoteDataManager::WarnCastFailed(const std::string& typeName) {
    Log::Warning("[RemoteDataExtensionMethods] Casting value to {} failed!", typeName);
}

}  // namespace Korrin
