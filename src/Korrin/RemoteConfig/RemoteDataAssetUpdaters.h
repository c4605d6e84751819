#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Signals/WeakPromise.h"
#include "Korrin/RemoteData/RemoteDataManager.h"

namespace Korrin {

class ARemoteConfigDataAssetUpdater;

/// Something that a data-asset updater configures, told which one feeds it.
class IConfigurable : public virtual Object {
public:
    virtual void SetUpdaterReference(ARemoteConfigDataAssetUpdater& updater) = 0;
};

/// A data asset that pushes remote values into an object once the remote-data service is there, at each play start.
class ARemoteConfigDataAssetUpdater : public EnhancedDataAsset {
    REFLECTED(ARemoteConfigDataAssetUpdater);

public:
    /// Throws for an object of another kind than the updater configures.
    virtual void SetConfigurable(Object* configurable) = 0;
};

/// An updater of the objects that are TConfigurables; ARemoteDataAssetUpdater<> holds the object and the subscription
/// of every kind.
template <class TConfigurable = void>
class ARemoteDataAssetUpdater;

template <>
class ARemoteDataAssetUpdater<void> : public ARemoteConfigDataAssetUpdater {
    REFLECTED(ARemoteDataAssetUpdater);

public:
    Object* Configurable() const { return _Configurable.Get(); }
    /// Throws for an object of another kind than the typed form configures.
    void SetConfigurable(Object* configurable) override;
    bool IsWaitingForService() const { return _pending != nullptr; }

protected:
    void PlayModeStarted() override;
    void PlayModeEnded() override;
    virtual bool Accepts(const Object& configurable) const = 0;
    virtual void HandleRemoteConfigProviderReady(RemoteDataManager& service) = 0;

private:
    void OnServiceReady(const Weak<RemoteDataManager>& service);

    Ref<Object> _Configurable;
    Ref<WeakPromise<Weak<RemoteDataManager>>> _pending;
};

template <class TConfigurable>
class ARemoteDataAssetUpdater : public ARemoteDataAssetUpdater<> {
    static_assert(std::is_base_of_v<IConfigurable, TConfigurable>, "An updater configures an IConfigurable");

public:
    TConfigurable* Configurable() const {
        return dynamic_cast<TConfigurable*>(ARemoteDataAssetUpdater<>::Configurable());
    }

protected:
    bool Accepts(const Object& configurable) const override {
        return dynamic_cast<const TConfigurable*>(&configurable) != nullptr;
    }
};

template <class TConfigurable, class TValueType = void>
class RemoteDataSingleValueAssetUpdater;

/// The one remote value that an updater feeds from: its key, and the path inside the key's JSON.
template <class TConfigurable>
class RemoteDataSingleValueAssetUpdater<TConfigurable, void> : public ARemoteDataAssetUpdater<TConfigurable> {
    REFLECTED_TEMPLATE(RemoteDataSingleValueAssetUpdater, ARemoteDataAssetUpdater<TConfigurable>) {
        FIELD(_RemoteId);
        FIELD(_RemoteKeyTree);
    }

    void SetRemoteKey(std::string id, std::vector<std::string> tree = {}) {
        _RemoteId = std::move(id);
        _RemoteKeyTree = std::move(tree);
    }

protected:
    std::string _RemoteId;
    std::vector<std::string> _RemoteKeyTree;
};

/// Feeds that value, converted to TValueType, to OnValueAvailableCallback; nothing when there is none.
template <class TConfigurable, class TValueType>
class RemoteDataSingleValueAssetUpdater : public RemoteDataSingleValueAssetUpdater<TConfigurable> {
protected:
    void HandleRemoteConfigProviderReady(RemoteDataManager& service) override {
        service.UpdateValue<TValueType>(std::function<void(const TValueType&)>(
                                            [this](const TValueType& value) { OnValueAvailableCallback(value); }),
                                        this->_RemoteId, this->_RemoteKeyTree, true);
    }
    virtual void OnValueAvailableCallback(const TValueType& value) = 0;
};

}  // namespace Korrin
