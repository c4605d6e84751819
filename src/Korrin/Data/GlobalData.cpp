/*
 * Keeps one record for each global asset and finds it by class or by a registered base class. The
 * first query fills the table from authored assets and then from providers that have no file; the
 * assets themselves load later, either in the asynchronous load or on the spot when someone reads
 * them too early. A runtime override takes precedence over a record's own asset. Typed lookups go
 * through a cache of addresses, which must be emptied whenever a record or an override changes.
 */
#include "Korrin/Data/GlobalData.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Authoring/FieldAnnotations.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Data/ADefinitionsProvider.h"

namespace Korrin {

REFLECT(GlobalDataRuntimeLoader, Object) {}

namespace {

struct Registry {
    void Add(const Type& type, std::string key) {
        const auto record = New<GlobalDataRecord>(type, std::move(key));
        Records.push_back(record);
        // A later record replaces an earlier one under a shared base, while both stay in Records.
        // The cache is cleared because it may still hold the earlier one's address for that base.
        Table[&type] = record;
        for (const Type* base : record->BaseTypes()) Table[base] = record;
        Cache.clear();
    }

    std::vector<Ref<GlobalDataRecord>> Records;
    OrderedMap<const Type*, Ref<GlobalDataRecord>> Table;
    std::vector<void*> Cache;  ///< By type index: the asset's address as that type.
    Ref<Promise<>> WhenKnown = New<Promise<>>();
    bool IsRuntimeLoaded = false;
};

EngineLocal<Registry> registry;

/// The bases of a class, nearest first, that declare RequireGlobalDataAttribute themselves.
std::vector<const Type*> GetRegisteredBaseTypes(const Type& type) {
    std::vector<const Type*> bases;
    for (const Type* base = type.Base(); base; base = base->Base()) {
        if (base->Own().Attributes.Find<RequireGlobalDataAttribute>()) bases.push_back(base);
    }
    return bases;
}

void AddAuthoredRecords() {
    for (const std::string& key : Assets::KeysOf(TypeOf<IGlobalData>())) {
        const auto hasKey = [&](const Ref<GlobalDataRecord>& record) { return record->AssetKey() == key; };
        if (std::ranges::none_of(registry->Records, hasKey)) registry->Add(*Assets::TypeOfKey(key), key);
    }
}

/// A provider finds its definitions by itself, so it needs a file only if it has more to say.
void AddUnauthoredProviders() {
    std::vector<const Type*> providers;
    for (const Type* type : Type::All()) {
        if (type->IsA(TypeOf<ADefinitionsProvider<>>())) providers.push_back(type);
    }
    for (const Type* type : providers) {
        // Only the most derived providers get a record: if B derives from A and both are
        // providers, A is skipped. The empty key makes LoadNow create the object instead of
        // reading a file.
        const bool isBase = std::ranges::find(providers, type, &Type::Base) != providers.end();
        if (type->CanCreate() && !isBase && !registry->Table.contains(type)) registry->Add(*type, "");
    }
}

void InitializeDictionary() {
    // Runs on each call, so a repeated load picks up new asset keys; the key check keeps known
    // ones from being added twice. Providers are added only the first time, and the promise is
    // dispatched last so that its listeners find the table filled.
    AddAuthoredRecords();
    if (registry->WhenKnown->Resolved()) return;
    AddUnauthoredProviders();
    registry->WhenKnown->Dispatch();
}

// Queries enter here so that they never see an unfilled table. The functions that fill it use
// `registry` directly, which keeps them from starting the filling again.
Registry& KnownRegistry() {
    if (registry->WhenKnown->Pending()) InitializeDictionary();
    return *registry;
}

// Clears only the flag; the records, their assets and the cache stay as they are.
const RebootMember endLoaded{1000, "GlobalData.IsRuntimeLoaded", [] { registry->IsRuntimeLoaded = false; }};

}  // namespace

GlobalDataRecord::GlobalDataRecord(const Type& type, std::string assetKey)
    : _type(type), _assetKey(std::move(assetKey)) {}

std::vector<const Type*> GlobalDataRecord::BaseTypes() const {
    return GetRegisteredBaseTypes(_type);
}

std::string GlobalDataRecord::GetAssetName() const {
    if (const Asset* asset = RuntimeInstancePreview()) return asset->AssetName();
    return IsAssigned() ? "guid: " + _assetKey + " (not loaded)" : "NULL";
}

std::string GlobalDataRecord::ToString() const {
    return fmt::format("{} - {}", _type.Name(), GetAssetName());
}

int GlobalDataRecord::CompareTo(const GlobalDataRecord* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // Names come from the preview, so comparing loads nothing. A record that is not loaded sorts
    // by its key text, and its place can change once its asset is there.
    const int order = GetAssetName().compare(other->GetAssetName());
    return (order > 0) - (order < 0);
}

Asset* GlobalDataRecord::RuntimeInstance() {
    // An override is returned at once, without loading the record's own asset.
    if (_runtimeOverride) return _runtimeOverride.Get();
    if (!_loaded) {
        if (_loadStarted) {
            Debug::LogWarningFormat("{} {} accessed before its loading finished. Will finish loading synchronously.",
                                    GlobalData::LogHeader, _type.Name());
        } else {
            Debug::LogWarningFormat("{} {} accessed before its loading started. Will load synchronously.",
                                    GlobalData::LogHeader, _type.Name());
        }
        LoadNow();
    }
    return _asset.Get();
}

Asset* GlobalDataRecord::RuntimeInstancePreview() const {
    if (_runtimeOverride) return _runtimeOverride.Get();
    return _loaded ? _asset.Get() : nullptr;
}

void GlobalDataRecord::SetRuntimeOverride(Ref<Asset> asset) {
    _runtimeOverride = std::move(asset);
    // Cached addresses may point into the asset that was just replaced. Passing null removes the
    // override, and the record's own asset shows again.
    registry->Cache.clear();
}

Task<> GlobalDataRecord::Load() {
    _loadStarted = true;
    if (!_loaded) co_await NextFrame();
    // Asked again because a reader may have loaded the asset synchronously during the awaited
    // frame.
    if (!_loaded) LoadNow();
    // The callback runs once per record, however often Load is called, and goes to the override if
    // one is set by then.
    if (std::exchange(_announced, true)) co_return;
    if (auto* callback = Cast<IGlobalDataRegisteredCallback>(RuntimeInstance())) callback->OnRegisteredInGlobalData();
}

void GlobalDataRecord::LoadNow() {
    if (_assetKey.empty()) {
        _asset = Cast<Asset>(_type.Create());
        _asset->SetAssetName(_type.Name());
        // Set before Adopt, so that a read of this record from within it would find the instance
        // instead of creating a second one.
        _loaded = true;
        return Assets::Adopt(_asset);
    }
    // Set before the outcome is known: a missing file or a failed load is reported once and not
    // tried again, and later reads give null.
    _loaded = true;
    // A record made by code may name a file that the content does not have.
    if (!Assets::Exists(_assetKey)) {
        Debug::LogErrorFormat("{}Failed to load asset for type '{}' - runtime key not valid.", GlobalData::LogHeader,
                              BackingTypeName());
        return;
    }
    _asset = Assets::Load<Asset>(_assetKey);
    if (_asset) return;
    Debug::LogErrorFormat(
        "{}Failed to load asset for type '{}"
        "' - load operation failed. An exception should be logged above this message.",
        GlobalData::LogHeader, BackingTypeName());
}

Asset* GlobalData::Get(const Type& type) {
    const Ref<GlobalDataRecord> record = KnownRegistry().Table.GetOr(&type);
    return record ? record->RuntimeInstance() : nullptr;
}

void* GlobalData::GetCached(size_t index, const Type& (*type)()) {
    std::vector<void*>& cache = registry->Cache;
    // A null entry counts as a miss, so a class without an asset is looked up again on each call.
    if (index < cache.size() && cache[index]) return cache[index];
    Asset* asset = Get(type());
    // The address as the requested type can differ from the Asset pointer, because interfaces are
    // inherited virtually. The caller must therefore cast it back to exactly that type.
    void* address = type().AddressOf(asset);
    // Only an override can put an asset of another class under a key.
    if (asset && !address) throw std::bad_cast();
    // The size is compared only now, because loading the asset may have cleared or grown the
    // cache. Index 5 in a cache of 3 grows it to 6, with nulls between.
    if (index >= cache.size()) cache.resize(index + 1);
    return cache[index] = address;
}

bool GlobalData::Contains(const Type& type) {
    return KnownRegistry().Table.contains(&type);
}

bool GlobalData::TryGet(const Type& type, Asset*& data) {
    const Ref<GlobalDataRecord> record = KnownRegistry().Table.GetOr(&type);
    data = record ? record->RuntimeInstance() : nullptr;
    // True means that a record exists; `data` is still null if its asset failed to load.
    return static_cast<bool>(record);
}

std::vector<Asset*> GlobalData::GetAll(const Type& type) {
    std::vector<Asset*> found;
    // Every entry is read, and what it holds is asked: an override may be of another class than its record.
    for (const Ref<GlobalDataRecord>& record : KnownRegistry().Table.Values()) {
        Asset* asset = record->RuntimeInstance();
        if (asset && type.IsInstance(asset)) found.push_back(asset);
    }
    return found;
}

const std::vector<Ref<GlobalDataRecord>>& GlobalData::RegisteredDataAssets() {
    return KnownRegistry().Records;
}

std::vector<const Type*> GlobalData::GetAllRegisteredTypes() {
    std::vector<const Type*> types;
    for (const Ref<GlobalDataRecord>& record : KnownRegistry().Records) types.push_back(&record->GetType());
    return types;
}

Task<> GlobalData::Load(ProgressCallback progress) {
    registry->IsRuntimeLoaded = false;
    InitializeDictionary();
    std::vector<Task<>> loads;
    // All loads are started before any is awaited, so they share the wait for the next frame.
    for (const Ref<GlobalDataRecord>& record : registry->Records) loads.push_back(record->Load());
    co_await WhenAll(std::move(loads));
    // Set before the progress call, so that the callback already sees the data as loaded. Progress
    // is reported once, at the end.
    registry->IsRuntimeLoaded = true;
    progress(1);
}

bool GlobalData::IsRuntimeLoaded() {
    return registry->IsRuntimeLoaded;
}

// Tells that the records are known, not that their assets are loaded; IsRuntimeLoaded answers
// that. Asking for the promise fills the table if it is still pending.
Promise<>& GlobalData::WhenGlobalDataLoadedPromise() {
    return *KnownRegistry().WhenKnown;
}

TypeSet GlobalDataRuntimeLoader::GetRepresentedTypes() const {
    TypeSet types;
    types.Add<GlobalData>();
    return types;
}

}  // namespace Korrin
