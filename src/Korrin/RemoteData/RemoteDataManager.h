#pragma once

#include <functional>
#include <optional>

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/RemoteData/ARemoteDataProvider.h"
#include "Korrin/RemoteData/RemoteDataValue.h"

namespace Korrin {

class RemoteDataHolder;

/// Whether a remote value was found and converted.
enum class RemoteUpdateResolveResult { Fail, Success };
/// Takes a looked-up value and whether it was found.
template <class TValue>
using RemoteUpdateResolveDelegate = std::function<void(const TValue&, RemoteUpdateResolveResult)>;

/// Collects remote values at start-up: it awaits its providers in turn, passes each bundle through the parsers, then
/// the local overrides, and registers only after the last import. Nothing refreshes the values until the next load.
class RemoteDataManager final : public ALoadableServiceManager<RemoteDataManager> {
    REFLECTED(RemoteDataManager);

public:
    const Ref<Korrin::RemoteDataLocalOverrides>& GetRemoteDataLocalOverrides() const { return _LocalOverrides; }
    void SetRemoteDataLocalOverrides(Ref<Korrin::RemoteDataLocalOverrides> overrides) {
        _LocalOverrides = std::move(overrides);
    }
    const std::vector<Ref<ARemoteDataProvider>>& Providers() const { return _providers; }

    /// The cache's value for the id; null when there is no cache or no such key.
    const Json* TryGetCachedValue(std::string_view id) const;
    OrderedMap<std::string, Json> GetAllCachedValues() const;

    /// The value of a key, or of a path inside it (`tree`); none, with a warning when asked, when it is missing,
    /// empty or has no such path.
    std::optional<RemoteDataValue> TryGetRemoteDataValue(std::string_view id, const std::vector<std::string>& tree = {},
                                                         bool logWarnings = true) const;
    template <class T>
    std::optional<T> TryGetRemoteDataValue(std::string_view id, const std::vector<std::string>& tree = {},
                                           bool logWarnings = true) const {
        const std::optional<RemoteDataValue> value = TryGetRemoteDataValue(id, tree, logWarnings);
        if (!value) return std::nullopt;
        std::optional<T> typed = value->TryGetTypedValue<T>();
        if (!typed && logWarnings) WarnCastFailed(ShortTypeName<T>());
        return typed;
    }
    /// Reads the value's text into an existing object, such as a data asset.
    bool TryPopulateFromRemoteData(Object* target, std::string_view id, const std::vector<std::string>& tree = {},
                                   bool logWarnings = true) const;
    template <class T>
        requires std::derived_from<T, Object>
    bool TryPopulateFromRemoteData(T* target, std::string_view id, const std::vector<std::string>& tree = {},
                                   bool logWarnings = true) const {
        return TryPopulateFromRemoteData(static_cast<Object*>(target), id, tree, logWarnings);
    }
    /// Leaves the variable as it was when there is no value of its type.
    template <class T>
        requires(!std::is_invocable_v<T&, const RemoteDataValue&>)
    bool UpdateValue(T& variable, std::string_view id, const std::vector<std::string>& tree = {},
                     bool logWarnings = true) const {
        std::optional<T> value = TryGetRemoteDataValue<T>(id, tree, logWarnings);
        if (value) variable = std::move(*value);
        return value.has_value();
    }
    /// Always answers. On Fail it hands over what the lookup found: an empty value for a missing or blank key, the
    /// key's whole value when the path inside it is missing or empty.
    void UpdateValue(const RemoteUpdateResolveDelegate<RemoteDataValue>& resolve, std::string_view id,
                     const std::vector<std::string>& tree = {}, bool logWarnings = true) const;
    /// Answers only with a value that was found; nothing is called otherwise.
    void UpdateValue(const std::function<void(const RemoteDataValue&)>& onValue, std::string_view id,
                     const std::vector<std::string>& tree = {}, bool logWarnings = true) const {
        if (std::optional<RemoteDataValue> value = TryGetRemoteDataValue(id, tree, logWarnings)) onValue(*value);
    }
    /// The same with the value of its type: `UpdateValue<int>([](int cap) {...}, "energy")`.
    template <class T>
    void UpdateValue(const std::function<void(const T&)>& onValue, std::string_view id,
                     const std::vector<std::string>& tree = {}, bool logWarnings = true) const {
        if (std::optional<T> value = TryGetRemoteDataValue<T>(id, tree, logWarnings)) onValue(*value);
    }

    /// Awaits the providers in turn, imports each bundle and then the local overrides, and only then registers.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The global data, and what each authored provider needs.
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// The registration, which the load routine makes after its last import.
    using ALoadableServiceManager<>::OnLoaded;
    bool OnLoadedCalledManually() const override { return true; }

private:
    void RefreshProviders();
    /// The value and whether it is a success; on failure, what was found on the way.
    std::pair<RemoteDataValue, bool> Lookup(std::string_view id, const std::vector<std::string>& tree,
                                            bool logWarnings) const;
    static void WarnCastFailed(const std::string& typeName);

    std::vector<Ref<ARemoteDataProvider>> _Providers;
    Ref<Korrin::RemoteDataLocalOverrides> _LocalOverrides;

    std::vector<Ref<ARemoteDataProvider>> _providers;
    Ref<RemoteDataHolder> _remoteDataHolder;
};

}  // namespace Korrin
