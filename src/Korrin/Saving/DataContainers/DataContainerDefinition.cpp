/*
 * Maps a save file path to one open storage, shared by the definitions that name that path. The
 * map storagesByPath owns the storages; a definition keeps only a weak link as a shortcut, and
 * ContainerStorage falls back to the map when that link is empty or its storage disposed.
 * Registering a value or asking for saved data opens a storage if there is none, while removal
 * only looks for one. Disabling may close the file; the end of play mode just drops the link.
 */
#include "Korrin/Saving/DataContainers/DataContainerDefinition.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/DataContainers/DataContainerStorage.h"
#include "Korrin/Saving/SaveSettings.h"

namespace Korrin {

REFLECT(DataContainerDefinition, EnhancedDataAsset) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/DataContainerDefinition"));
    FIELD(_UniqueFilePath).Required();
    FIELD(_LoadMode);
    FIELD(_UnloadMode);
}

namespace {
EngineLocal<OrderedMap<std::string, Ref<DataContainerStorage>>> storagesByPath;
}

DataContainerStorage& DataContainerDefinition::GetOrCreateDataContainerStorage() {
    if (const Ref<DataContainerStorage> storage = ContainerStorage()) return *(_dataContainerStorage = storage);
    // Reached also when the map still has a disposed storage, whose entry the new one then
    // replaces.
    const Ref<DataContainerStorage> storage =
        CreateDataContainerStorage(_LoadMode == DataContainerDefinitionLoadMode::OnEnable);
    (*storagesByPath)[_UniqueFilePath] = storage;
    _dataContainerStorage = storage;
    return *storage;
}

Ref<DataContainerStorage> DataContainerDefinition::CreateDataContainerStorage(bool autoload) const {
    return DataContainerStorage::Open(
        {.SaveID = _UniqueFilePath, .Password = SaveSettings::Get().ContainersPassword, .AutoLoad = autoload});
}

bool DataContainerDefinition::AddPersistentDataContainer(IPersistentDataContainer& container) {
    // A value refused for its id is reported by the storage; the value counts as registered, so that it is not
    // refused, and reported, again at each change.
    GetOrCreateDataContainerStorage().AddPersistentDataContainer(container);
    return true;
}

bool DataContainerDefinition::RemovePersistentDataContainer(IPersistentDataContainer& container) {
    const Ref<DataContainerStorage> storage = ContainerStorage();
    return storage && storage->RemovePersistentDataContainer(container);
}

void DataContainerDefinition::RequestSavedData() {
    GetOrCreateDataContainerStorage().RequestSavedData();
}

void DataContainerDefinition::OnEnable() {
    _isEnabled = true;
    // A storage created in this mode has read its file already, but one that another definition
    // opened on demand may not have.
    if (_LoadMode == DataContainerDefinitionLoadMode::OnEnable) RequestSavedData();
    EnhancedDataAsset::OnEnable();
}

void DataContainerDefinition::OnDisable() {
    _isEnabled = false;
    // Taken before the map entry goes, because the map holds the strong reference: this one keeps
    // the storage alive until Dispose has run.
    const Ref<DataContainerStorage> storage = ContainerStorage();
    if (_UnloadMode == DataContainerDefinitionUnloadMode::WhenNotReferenced) {
        storagesByPath->erase(_UniqueFilePath);
        if (storage) storage->Dispose();
    }
    _dataContainerStorage = nullptr;
    EnhancedDataAsset::OnDisable();
}

void DataContainerDefinition::PlayModeEnded() {
    EnhancedDataAsset::PlayModeEnded();
    _dataContainerStorage = nullptr;
}

Ref<DataContainerStorage> DataContainerDefinition::ContainerStorage() const {
    // Another definition of the same path may have closed the file since.
    if (_dataContainerStorage && !_dataContainerStorage->IsDisposed()) return _dataContainerStorage.Get();
    const Ref<DataContainerStorage> storage = storagesByPath->GetOr(_UniqueFilePath);
    return storage && !storage->IsDisposed() ? storage : nullptr;
}

}  // namespace Korrin
