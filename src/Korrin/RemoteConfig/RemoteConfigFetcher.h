#pragma once

#include <functional>

#include "Korrin/RemoteData/RemoteDataManager.h"

namespace Korrin {

/// The note that the compiler gives a caller of the older reads below.
#define KORRIN_REMOTE_CONFIG_FETCHER_OBSOLETE "Migrated to RemoteDataManager"

/// Reads one remote value once the remote-data service has registered. Kept for older callers, whom the compiler
/// sends to RemoteDataManager, the way to read remote data now.
namespace RemoteConfigFetcher {

using ValueCallback = std::function<void(const RemoteDataValue&)>;

/// Calls back, with an empty value for a key that is not cached, as soon as the service is there; the receiver
/// going first cancels the call.
[[deprecated(KORRIN_REMOTE_CONFIG_FETCHER_OBSOLETE)]] bool GetValue(Object& receiver, std::string id,
                                                                    ValueCallback callback);
/// Empty when the key is not cached or the service has not registered yet.
[[deprecated(KORRIN_REMOTE_CONFIG_FETCHER_OBSOLETE)]] RemoteDataValue GetValueImmediately(std::string_view id);
[[deprecated(KORRIN_REMOTE_CONFIG_FETCHER_OBSOLETE)]] void DoWhenFetchFinished(Object& receiver,
                                                                               std::function<void()> callback);

}  // namespace RemoteConfigFetcher

/// A field that names one remote key, and a path inside its JSON, and hands its value over once the service is ready.
class RemoteDataValueUpdater : public Object {
    REFLECTED(RemoteDataValueUpdater);

public:
    const std::string& RemoteId() const { return _RemoteId; }
    void SetRemoteId(std::string id) { _RemoteId = std::move(id); }
    const std::vector<std::string>& RemoteKeyTree() const { return _RemoteKeyTree; }
    void SetRemoteKeyTree(std::vector<std::string> tree) { _RemoteKeyTree = std::move(tree); }

    /// Answers exactly once: at once when the service is there, else when it registers. The receiver going first
    /// cancels the answer.
    void UpdateValue(Object& receiver, RemoteUpdateResolveDelegate<RemoteDataValue> resolve,
                     bool logWarnings = true) const;
    template <class T>
    void UpdateValue(Object& receiver, RemoteUpdateResolveDelegate<T> resolve, bool logWarnings = true) const {
        UpdateValue(
            receiver,
            [resolve = std::move(resolve), logWarnings](const RemoteDataValue& value,
                                                        RemoteUpdateResolveResult result) {
                if (result == RemoteUpdateResolveResult::Fail) return resolve(T{}, result);
                std::optional<T> typed = value.TryGetTypedValue<T>();
                if (!typed && logWarnings) WarnTypingFailed(ShortTypeName<T>());
                resolve(typed.value_or(T{}), typed ? result : RemoteUpdateResolveResult::Fail);
            },
            logWarnings);
    }

    /// Must call back once, with an empty value when the id has none.
    virtual void GetValue(Object& receiver, const std::string& id,
                          RemoteConfigFetcher::ValueCallback callback) const = 0;

private:
    static void WarnTypingFailed(const std::string& typeName);

    std::string _RemoteId;
    std::vector<std::string> _RemoteKeyTree;  ///< Empty: the whole value.
};

/// Reads the remote-data service's cache.
class RemoteConfigValueUpdater final : public RemoteDataValueUpdater {
    REFLECTED(RemoteConfigValueUpdater);

public:
    void GetValue(Object& receiver, const std::string& id, RemoteConfigFetcher::ValueCallback callback) const override;
};

}  // namespace Korrin
