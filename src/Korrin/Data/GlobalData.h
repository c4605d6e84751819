#pragma once

#include <typeinfo>

#include "Engine/Reflection/Type.h"
#include "Engine/Signals/Promise.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/TypeIndex.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

/// Marks an asset class whose one asset the registry finds in the content, wherever its file lies.
class IGlobalData : public virtual Object {};

/// Told once, by the registry's load, when the asset has been loaded.
class IGlobalDataRegisteredCallback : public virtual Object {
public:
    virtual void OnRegisteredInGlobalData() = 0;
};

/// For an asset that can undo its registration. The registry itself never lets go of one.
class IGlobalDataUnregisteredCallback : public virtual Object {
public:
    virtual void OnUnregisteredFromGlobalData() = 0;
};

/// One asset of the registry.
class GlobalDataRecord final : public Object {
public:
    /// Without a key the asset is default-made.
    GlobalDataRecord(const Type& type, std::string assetKey);

    const Type& GetType() const { return _type; }
    /// The full name of its class.
    std::string_view BackingTypeName() const { return _type.FullName(); }
    /// The bases under which it is registered too, nearest first.
    std::vector<const Type*> BaseTypes() const;
    const std::string& AssetKey() const { return _assetKey; }
    /// Whether it names a file of the content; a provider that needs none has no key.
    bool IsAssigned() const { return !_assetKey.empty(); }
    /// For log lines; loads nothing.
    std::string GetAssetName() const;
    std::string ToString() const override;
    /// 0 for the same record, 1 for none, else as their assets' names compare, letter by letter.
    int CompareTo(const GlobalDataRecord* other) const;

    /// The asset. Asking before the registry has loaded it loads it now, with a warning.
    Asset* RuntimeInstance();
    /// Stands in for the authored asset from now on.
    void SetRuntimeOverride(Ref<Asset> asset);
    const Ref<Asset>& RuntimeOverride() const { return _runtimeOverride; }
    Task<> Load();

private:
    /// What RuntimeInstance would answer, without loading: the override, else the asset once it has loaded.
    Asset* RuntimeInstancePreview() const;
    void LoadNow();

    const Type& _type;
    std::string _assetKey;
    Ref<Asset> _asset;
    Ref<Asset> _runtimeOverride;
    bool _loadStarted = false;
    bool _loaded = false;
    bool _announced = false;
};

/// Finds the one asset of a class. Its records are the content's IGlobalData assets in the order of their keys, and
/// the last record that names a class answers for it. A definitions provider needs no file: one is made for it.
class GlobalData final {
public:
    /// Begins the registry's log lines.
    static constexpr std::string_view LogHeader = "[GlobalData] ";

    GlobalData() = delete;

    /// Null when there is none. After the first success it is an array look-up. Here and in TryGet, an asset that is
    /// not a T throws std::bad_cast.
    template <class T>
    static Weak<T> Get() {
        return static_cast<T*>(GetCached(TYPE_INDEX<T>, &TypeOf<T>));
    }
    static Asset* Get(const Type& type);
    template <class T>
    static bool Contains() {
        return Contains(TypeOf<T>());
    }
    static bool Contains(const Type& type);
    /// True whenever a record answers for the class, with its asset, which may be missing.
    template <class T>
    static bool TryGet(Weak<T>& data) {
        Asset* asset = nullptr;
        const bool found = TryGet(TypeOf<T>(), asset);
        data = Cast<T>(asset);
        if (asset && !data) throw std::bad_cast();
        return found;
    }
    static bool TryGet(const Type& type, Asset*& data);
    /// The assets that are a T, each once for every class that it is registered under. Every record's asset is read,
    /// so that before Load each of them loads now, with its warning.
    template <class T>
    static std::vector<Ref<T>> GetAll() {
        std::vector<Ref<T>> found;
        return GetAll<T, T>(found);
    }
    /// Appends them to `destList`, which may hold another base of theirs.
    template <class T, class TBase = T>
    static std::vector<Ref<TBase>>& GetAll(std::vector<Ref<TBase>>& destList) {
        for (Asset* asset : GetAll(TypeOf<T>())) destList.emplace_back(Cast<T>(asset));
        return destList;
    }
    static std::vector<Asset*> GetAll(const Type& type);
    static const std::vector<Ref<GlobalDataRecord>>& RegisteredDataAssets();
    /// The class of each record, in their order.
    static std::vector<const Type*> GetAllRegisteredTypes();

    static Task<> Load(ProgressCallback progress = {});
    /// True from the end of Load until the next load or reboot.
    static bool IsRuntimeLoaded();
    /// Fulfilled when the records are known, which is before their assets have loaded.
    static Promise<>& WhenGlobalDataLoadedPromise();

private:
    static void* GetCached(size_t index, const Type& (*type)());
};

/// An asset of which there is one, reached as `T::Instance()`. T is the deriving class.
template <class T>
class AGlobalDataObject : public EnhancedDataAsset, public virtual IGlobalData {
public:
    static Weak<T> Instance() { return GlobalData::Get<T>(); }
    static bool HasInstance() { return static_cast<bool>(Instance()); }
};

/// A global data object that holds settings.
template <class T>
class GlobalDataSettings : public AGlobalDataObject<T> {};

/// Keeps the registry's answer for T from the first time that it has a record for T, even one without an asset.
template <class T>
class GlobalDataCache {
public:
    Weak<T> Get() {
        Weak<T> data;
        TryGet(data);
        return data;
    }
    bool TryGet(Weak<T>& result) {
        if (!_isCached) _isCached = GlobalData::TryGet<T>(_cachedData);
        result = _cachedData;
        return _isCached;
    }

private:
    Weak<T> _cachedData;
    bool _isCached = false;
};

/// The load item that loads the registry: `!SerializedLoadItemDefinition {Target: !GlobalDataRuntimeLoader {}}`.
class GlobalDataRuntimeLoader final : public ILoadable, public IDependencyRepresentative {
    REFLECTED(GlobalDataRuntimeLoader);

public:
    Task<> Load(ProgressCallback progress) override { return GlobalData::Load(progress); }
    TypeSet GetRepresentedTypes() const override;
};

}  // namespace Korrin
