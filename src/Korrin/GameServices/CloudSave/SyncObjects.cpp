/*
 * Ties local saves to their cloud items. Local change signals reach SetIsDirty, which raises the
 * flag, tells listeners and stamps the change time; text from the cloud comes in through
 * TakeCloudCopy, which holds a guard while LoadData runs, so that the signals raised by the load
 * are not taken for local edits. Both bindings listen only after RegisterOnChangedHandler and stop
 * at Dispose. Serializing and loading report failure by a log line and an empty result or an early
 * return.
 */
#include "Korrin/GameServices/CloudSave/SyncObjects.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"
#include "Korrin/Saving/DataContainers/APersistentDataContainer.h"
#include "Korrin/Saving/JsonDataStorage.h"

namespace Korrin {

// Listeners are told before the time is stamped. Lowering the flag stamps nothing, and after
// Dispose there is no bookkeeping left to stamp, so only the flag and the signal remain.
void ADataContainerSyncObject::SetIsDirty(bool dirty) {
    _isDirty = dirty;
    OnDirtyChanged.Dispatch(*this);
    if (dirty && _cloudSave) _cloudSave->TrySetLocalSaveTimestamp(SaveId());
}

void ADataContainerSyncObject::MarkUnsynced() {
    _isDirty = true;
    OnDirtyChanged.Dispatch(*this);
}

// The guard covers only signals raised while LoadData runs, not later ones. The former value is
// put back instead of false, so a nested call does not lift the guard of the outer one.
void ADataContainerSyncObject::TakeCloudCopy(const std::string& serializedData) {
    const bool was = std::exchange(_takingCloudCopy, true);
    LoadData(serializedData);
    _takingCloudCopy = was;
}

DataStorageSyncObject::DataStorageSyncObject(Ref<IDataStorageDirty> storage, Ref<CloudSaveSO> cloudSave)
    : ADataContainerSyncObject(std::move(cloudSave)), _dataStorage(std::move(storage)) {}

template <class TStorage>
TStorage* DataStorageSyncObject::StorageAs() const {
    IDataStorageDirty& held = *_dataStorage;
    auto* storage = Cast<TStorage>(&held);
    // `held` is a reference, so typeid names the object's actual type and not the interface.
    if (!storage) Log::Error("Data storage is of invalid type {0}", ShortTypeName(typeid(held)));
    return storage;
}

void DataStorageSyncObject::Dispose() {
    ADataContainerSyncObject::Dispose();
    // The exchange makes a second Dispose, or one without registration, skip the removal.
    if (std::exchange(_listening, false)) _dataStorage->OnSaved().Remove({this, &DataStorageSyncObject::OnSaved});
}

std::string DataStorageSyncObject::SaveId() const {
    return _dataStorage->SaveID();
}

std::optional<std::string> DataStorageSyncObject::GetData() {
    // Giving text needs the JSON kind, while LoadData is content with any ADataStorage.
    auto* storage = StorageAs<AJsonDataStorage>();
    if (!storage) return std::nullopt;
    try {
        return storage->GetSerializedData(false);
    } catch (const std::exception& error) {
        Log::Error("[DataStorageSyncObject] Couldn't serialize data of {}: {}", SaveId(), error.what());
        return std::nullopt;
    }
}

void DataStorageSyncObject::LoadData(const std::string& serializedData) {
    auto* storage = StorageAs<ADataStorage>();
    if (!storage) return;
    if (!storage->IsLoaded()) storage->Load(true);
    // The text is read whole into a new object before anything of the local one is touched, so that text that does
    // not read leaves the local save as it was, and unwritten.
    if (!storage->ReplaceData(serializedData)) {
        // An empty text fails before any reading, so no exception stands above the line.
        Log::Error("[DataStorageSyncObject] Couldn't deserialize data {}{}", SaveId(),
                   serializedData.empty() ? "" : ", see exception above");
        return;
    }
    // The write raises OnSaved. Under TakeCloudCopy that is ignored; a direct call of LoadData
    // while listening would mark the fresh copy dirty.
    storage->Save();
}

void DataStorageSyncObject::RegisterOnChangedHandler() {
    if (std::exchange(_listening, true)) return;
    _dataStorage->OnSaved().Add({this, &DataStorageSyncObject::OnSaved});
}

void DataStorageSyncObject::OnSaved() {
    if (!TakingCloudCopy()) SetIsDirty(true);
}

PersistentVariableContainerSyncObject::PersistentVariableContainerSyncObject(Ref<IPersistentDataContainer> container,
                                                                             Ref<CloudSaveSO> cloudSave)
    : ADataContainerSyncObject(std::move(cloudSave)), _container(std::move(container)) {}

void PersistentVariableContainerSyncObject::Dispose() {
    ADataContainerSyncObject::Dispose();
    if (std::exchange(_listening, false)) {
        _container->OnDirtyChangeEvent.Remove({this, &PersistentVariableContainerSyncObject::OnDirtyFlagChanged});
    }
}

std::string PersistentVariableContainerSyncObject::SaveId() const {
    return _container->SaveID();
}

std::optional<std::string> PersistentVariableContainerSyncObject::GetData() {
    try {
        // Only this kind can be asked to load first; it stands inside the try so that a failing
        // load also ends as "no data".
        if (auto* container = Cast<APersistentDataContainer>(_container.Get())) container->EnsureLoaded();
        if (std::optional<std::string> text = _container->TrySerializeData()) return text;
    } catch (const std::exception& error) {
        Log::Error("[PersistentVariableContainerSyncObject] {}: {}", SaveId(), error.what());
    }
    // Reached both after an exception and when the container returned no text, so an exception
    // leaves two log lines.
    Log::Error("Couldn't serialize data");
    return std::nullopt;
}

void PersistentVariableContainerSyncObject::LoadData(const std::string& serializedData) {
    if (!_container->TryLoadDataFromExternalString(serializedData, DirtyFlag::OnEndOfFrame)) {
        Log::Error("[PersistentVariableContainerSyncObject] Couldn't deserialize data {}; the local copy is kept",
                   SaveId());
    }
}

void PersistentVariableContainerSyncObject::RegisterOnChangedHandler() {
    if (std::exchange(_listening, true)) return;
    _container->OnDirtyChangeEvent.Add({this, &PersistentVariableContainerSyncObject::OnDirtyFlagChanged});
}

void PersistentVariableContainerSyncObject::OnDirtyFlagChanged(IDirtyFlag& owner, DirtyFlag) {
    // The event also comes when the flag falls back to NoChange, which is no new change; so the
    // owner's present value is tested, not the previous one passed in.
    if (owner.DirtyFlagValue() != DirtyFlag::NoChange && !TakingCloudCopy()) SetIsDirty(true);
}

}  // namespace Korrin
