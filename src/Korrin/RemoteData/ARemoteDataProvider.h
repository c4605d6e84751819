#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/RemoteData/RemoteDataBundle.h"

namespace Korrin {

/// How far a provider's fetch has come.
enum class FetchState { Initial, Fetching, Successful, Failed };

/// A source of remote values, which the remote-data service awaits in turn at start-up.
class IRemoteDataProvider : public virtual Object {
public:
    /// Delivered by the last fetch; null when there was none.
    virtual Ref<IRemoteDataBundle> GetRemoteDataBundle() const = 0;
    virtual Korrin::FetchState GetFetchState() const = 0;
    virtual bool IsLoaded() const {
        return GetFetchState() == Korrin::FetchState::Successful || GetFetchState() == Korrin::FetchState::Failed;
    }
    /// Ends Successful, with a bundle, or Failed. A provider catches its own failures.
    virtual Task<> LoadRoutine() = 0;
    /// The state and the bundle of the fetch; true once it has ended, either way.
    virtual bool TryGetLoadResult(Korrin::FetchState& state, Ref<IRemoteDataBundle>& bundle) const {
        state = GetFetchState();
        bundle = GetRemoteDataBundle();
        return IsLoaded();
    }
};

/// The base of providers. One that does not override LoadRoutine stays Fetching and so contributes nothing.
class ARemoteDataProvider : public Component, public IRemoteDataProvider {
    REFLECTED(ARemoteDataProvider);

public:
    Ref<IRemoteDataBundle> GetRemoteDataBundle() const override { return _bundle; }
    Korrin::FetchState GetFetchState() const override { return _fetchState; }
    Task<> LoadRoutine() override;
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

protected:
    /// For live testing, offered to a provider for its bundle before it keeps it: the key "debug_overrides" holds an
    /// object of replacements, and then a key ending in "_TEST" replaces the key without that ending, so the latter
    /// wins.
    static void ApplyDebugOverrides(IRemoteDataBundle& bundle);
    void SetRemoteDataBundle(Ref<IRemoteDataBundle> bundle) { _bundle = std::move(bundle); }
    void SetFetchState(Korrin::FetchState state) { _fetchState = state; }

private:
    Ref<IRemoteDataBundle> _bundle;
    Korrin::FetchState _fetchState = Korrin::FetchState::Initial;
};

/// Authored values that win over every provider, for a build that must not wait for the live team.
class RemoteDataLocalOverrides final : public EnhancedDataAsset {
    REFLECTED(RemoteDataLocalOverrides);

public:
    struct Entry {
        REFLECTED_STRUCT(Entry);

        std::string _Key;
        std::string _Data;  ///< A JSON text.
    };

    Ref<IRemoteDataBundle> GetDataBundle() const;

private:
    void CheckKeys(ContentCheck& check) const;

    std::vector<Entry> _DataEntries;
};

}  // namespace Korrin
