/*
 * Turns calls to the game backend into responses and converts values between a local save's text
 * and a cloud item's JSON. Each request goes through Answer, which catches the backend's refusals
 * and keeps the exception in the failed response. Conflicts and TooLargeKey later take that
 * exception out again to read which items were refused.
 */
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/GameServices/GameServicesManager.h"

namespace Korrin {

REFLECT(BaseCloudSaveManager, ALoadableServiceManager<>) {}

std::string ICloudSaveData::ValueText(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

Json ICloudSaveData::ItemValue(const std::string& text) {
    try {
        Json parsed = Json::Parse(text);
        // Only objects travel parsed. The text 12 parses as a number, so it falls through and
        // travels as the string "12", which ValueText gives back as 12.
        if (parsed.IsObject()) return parsed;
    } catch (const JsonException&) {
    }
    return Json(text);
}

namespace {

/// The details of a refusal of the backend with that code; null for anything else.
Json RefusalDetails(const GameServicesResponse<>& response, int code) {
    // The exception is checked here because rethrowing a null exception pointer is undefined.
    if (response.Sucessfull || response.ErrorCode != code || !response.Exception) return {};
    try {
        // Rethrowing is how the stored exception gets its type back, and with it the details.
        std::rethrow_exception(response.Exception);
    } catch (const GameServicesRequestFailed& failure) {
        return failure.Details();
    } catch (...) {
    }
    return {};
}

}  // namespace

std::vector<CloudItemKey> ICloudSaveData::Conflicts(const GameServicesResponse<>& response) {
    const Json details = RefusalDetails(response, BackendErrors::WRITE_CONFLICT.Code);
    std::vector<CloudItemKey> conflicts;
    const Json* list = details.IsObject() ? details.Find("conflicts") : nullptr;
    // An empty list also stands for a success or another kind of failure, so it doesn't tell that
    // the save went through.
    if (!list || !list->IsArray()) return conflicts;
    for (const Json& each : list->Items()) {
        const Json* key = each.IsObject() ? each.Find("key") : nullptr;
        const Json* lock = each.IsObject() ? each.Find("writeLock") : nullptr;
        // A conflict without a readable version is still listed, with an empty WriteLock; an entry
        // without a key is dropped.
        if (key && key->IsString()) {
            conflicts.push_back(
                {.Key = key->AsString(), .WriteLock = lock && lock->IsString() ? lock->AsString() : ""});
        }
    }
    return conflicts;
}

std::optional<std::string> ICloudSaveData::TooLargeKey(const GameServicesResponse<>& response) {
    const Json details = RefusalDetails(response, BackendErrors::ITEM_TOO_LARGE.Code);
    const Json* key = details.IsObject() ? details.Find("key") : nullptr;
    if (!key || !key->IsString()) return std::nullopt;
    return key->AsString();
}

namespace {

Ref<IGameServicesSdk> Sdk() {
    // Looked up anew for each request. The throw happens inside Answer's try, so a missing backend
    // reaches the caller as a failed response.
    Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
    return sdk;
}

/// A refusal of the backend, or a backend out of reach, becomes a failed response; anything else goes on up.
template <class T, class Call>
Task<GameServicesResponse<T>> Answer(Call call) {
    try {
        // The call is both made and awaited inside the try, so a throw before the request starts
        // is caught like one that comes with its answer.
        co_return GameServicesResponse<T>::GetValidResponse(co_await call());
    } catch (const GameServicesRequestFailed&) {
        co_return GameServicesResponse<T>::GetInvalidResponse(std::current_exception());
    }
}

// Gives Answer a value to wrap, as the deletion's own result isn't used.
Task<bool> Deleted(std::string key) {
    co_await Sdk()->DeleteItem(std::move(key));
    co_return true;
}

}  // namespace

void BaseCloudSaveManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<GameServicesManager>();
}

Task<GameServicesResponse<std::vector<CloudItemKey>>> BaseCloudSaveManager::SaveDataToCloud(
    OrderedMap<std::string, Json> data, CloudWriteLocks writeLocks) {
    GameServicesResponse<std::vector<CloudItemKey>> response = co_await Answer<std::vector<CloudItemKey>>(
        [&] { return Sdk()->SaveItems(std::move(data), std::move(writeLocks)); });
    // Listeners hear of failures too, and before the caller gets the response. An exception that
    // Answer lets through skips the signal.
    SaveDataSavedSignal.Dispatch(response.Sucessfull);
    co_return response;
}

Task<GameServicesResponse<CloudItems>> BaseCloudSaveManager::LoadDataFromCloud(std::set<std::string> keys) {
    co_return co_await Answer<CloudItems>(
        [&] { return Sdk()->LoadItems(std::vector<std::string>(keys.begin(), keys.end())); });
}

Task<GameServicesResponse<CloudItems>> BaseCloudSaveManager::LoadAllDataFromCloud() {
    // Passes no key list at all, unlike LoadDataFromCloud, which passes an empty list for an empty
    // set.
    co_return co_await Answer<CloudItems>([] { return Sdk()->LoadItems(std::nullopt); });
}

Task<GameServicesResponse<>> BaseCloudSaveManager::DeleteDataOnCloud(std::string key) {
    co_return co_await Answer<bool>([&] { return Deleted(std::move(key)); });
}

Task<GameServicesResponse<std::vector<CloudItemKey>>> BaseCloudSaveManager::RetrieveAllKeys() {
    co_return co_await Answer<std::vector<CloudItemKey>>([] { return Sdk()->ListItemKeys(); });
}

}  // namespace Korrin
