#pragma once

#include <optional>
#include <string>

#include "Engine/Signals/Signal.h"
#include "Korrin/GameServices/CloudSave/CloudSaveData.h"

namespace Korrin {

class IDataStorageDirty;
class IPersistentDataContainer;

/// Binds one local save to the cloud item under its save id, and tracks whether the local side has changed since it was
/// last uploaded. Each rise of the flag stamps the save's local change time in the bookkeeping, when there is one.
class ADataContainerSyncObject : public virtual Object {
public:
    explicit ADataContainerSyncObject(Ref<CloudSaveSO> cloudSave) : _cloudSave(std::move(cloudSave)) {}

    /// Forgets the bookkeeping and stops listening to the local save.
    virtual void Dispose() { _cloudSave = nullptr; }
    virtual std::string SaveId() const = 0;
    /// The local save's JSON text; none when it cannot be written.
    virtual std::optional<std::string> GetData() = 0;
    /// Takes the cloud's text in place of the local save's. Text that cannot be read changes nothing.
    virtual void LoadData(const std::string& serializedData) = 0;
    virtual void RegisterOnChangedHandler() = 0;

    /// Loads the cloud's text: what the local save tells of its own change meanwhile is no change of this device's.
    void TakeCloudCopy(const std::string& serializedData);

    bool IsDirty() const { return _isDirty; }
    /// Tells on every set, also when nothing changed.
    void SetIsDirty(bool dirty);
    /// Marks for upload a change that is on record already, such as one of an earlier run: its time stays.
    void MarkUnsynced();

    Signal<ADataContainerSyncObject&> OnDirtyChanged;

protected:
    const Ref<CloudSaveSO>& GetCloudSaveSO() const { return _cloudSave; }
    bool TakingCloudCopy() const { return _takingCloudCopy; }

private:
    bool _isDirty = false;
    bool _takingCloudCopy = false;
    Ref<CloudSaveSO> _cloudSave;
};

/// A data storage, which travels as its whole save object; it changes with every write. A storage of a kind that
/// cannot give or take that text is logged and left as it is.
class DataStorageSyncObject final : public ADataContainerSyncObject {
public:
    DataStorageSyncObject(Ref<IDataStorageDirty> storage, Ref<CloudSaveSO> cloudSave);

    void Dispose() override;
    std::string SaveId() const override;
    std::optional<std::string> GetData() override;
    void LoadData(const std::string& serializedData) override;
    void RegisterOnChangedHandler() override;

    const Ref<IDataStorageDirty>& Storage() const { return _dataStorage; }

private:
    void OnSaved();
    /// The storage as the kind that a step needs; null, logged, for another kind.
    template <class TStorage>
    TStorage* StorageAs() const;

    Ref<IDataStorageDirty> _dataStorage;
    bool _listening = false;
};

/// A persistent variable, which travels as the JSON text of its value; it changes whenever its dirty flag rises.
class PersistentVariableContainerSyncObject final : public ADataContainerSyncObject {
public:
    PersistentVariableContainerSyncObject(Ref<IPersistentDataContainer> container, Ref<CloudSaveSO> cloudSave);

    void Dispose() override;
    std::string SaveId() const override;
    std::optional<std::string> GetData() override;
    void LoadData(const std::string& serializedData) override;
    void RegisterOnChangedHandler() override;

private:
    void OnDirtyFlagChanged(IDirtyFlag& owner, DirtyFlag previous);

    Ref<IPersistentDataContainer> _container;
    bool _listening = false;
};

}  // namespace Korrin
