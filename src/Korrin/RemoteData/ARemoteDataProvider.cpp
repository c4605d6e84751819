/*
 * Gives providers of remote values their shared base, a step that rewrites a bundle for live
 * testing, and an asset of authored overrides delivered as a bundle of their own.
 */
#include "Korrin/RemoteData/ARemoteDataProvider.h"

#include <set>

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

REFLECT(ARemoteDataProvider, Component) {}

REFLECT_STRUCT(RemoteDataLocalOverrides::Entry) {
    FIELD(_Key);
    FIELD(_Data);
}

REFLECT(RemoteDataLocalOverrides, EnhancedDataAsset) {
    type.Check(&RemoteDataLocalOverrides::CheckKeys);
    FIELD(_DataEntries);
}

Task<> ARemoteDataProvider::LoadRoutine() {
    _fetchState = Korrin::FetchState::Fetching;
    co_return;
}

// With debug_overrides holding {"shop_TEST": 5}, the first step writes shop_TEST as "5" and the
// second copies it to shop, so an override can itself supply a test key. Malformed JSON in
// debug_overrides throws out to the caller.
void ARemoteDataProvider::ApplyDebugOverrides(IRemoteDataBundle& bundle) {
    OrderedMap<std::string, std::string>& entries = bundle.DataEntries();
    if (const std::string* overrides = entries.Find("debug_overrides")) {
        const Json object = Json::Parse(*overrides);
        if (object.IsObject()) {
            for (const auto& [name, value] : object.Members()) entries[name] = value.Dump();
        }
    }
    constexpr std::string_view SUFFIX = "_TEST";
    for (const std::string& key : entries.Keys()) {
        if (key.ends_with(SUFFIX)) entries[key.substr(0, key.size() - SUFFIX.size())] = entries.at(key);
    }
}

Ref<IRemoteDataBundle> RemoteDataLocalOverrides::GetDataBundle() const {
    OrderedMap<std::string, std::string> entries;
    // Assignment lets the last of several entries with the same key win; CheckKeys reports such
    // repeats.
    for (const Entry& entry : _DataEntries) entries[entry._Key] = entry._Data;
    return New<Korrin::RemoteDataBundle>(std::move(entries));
}

void RemoteDataLocalOverrides::CheckKeys(ContentCheck& check) const {
    std::set<std::string> seen;
    for (const Entry& entry : _DataEntries) {
        if (!seen.insert(entry._Key).second) check.Report(fmt::format("The key '{}' is overridden twice", entry._Key));
    }
}

}  // namespace Korrin
