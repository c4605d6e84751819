#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {

/// A container file: the text of each value by its save id. Ids that nothing uses any more are kept.
class DataContainerStorageSO final : public ASaveObjectDirty {
    REFLECTED(DataContainerStorageSO);

public:
    void WriteDefaults() override { Items.clear(); }

    OrderedMap<std::string, std::optional<std::string>> Items;
};

/// Moves text between the values that are registered with it and one file. It knows nothing of their types.
class DataContainerStorage final : public JsonDataStorageDirty<DataContainerStorageSO> {
public:
    static Ref<DataContainerStorage> Open(StorageOptions options);

    /// False when another value has that save id.
    bool AddPersistentDataContainer(IPersistentDataContainer& container);
    /// Takes its text first, if it is dirty.
    bool RemovePersistentDataContainer(IPersistentDataContainer& container);

    /// Loads the file unless that has been done.
    void RequestSavedData();
    /// The stored text of a value; loads the file if need be.
    std::optional<std::string> FindItem(const std::string& saveID);
    /// The text of a value in the backup; nothing when there is none.
    std::optional<std::string> FindBackupItem(const std::string& saveID);

    bool Save() override;
    using AJsonDataStorageDirty::Dispose;
    bool OutlivesReboot() const override { return true; }

protected:
    void Dispose(bool disposing) override;
    void OnLoaded() override;
    void OnErasing() override;
    /// Also false when the text of a value is one that the game could not have written.
    bool DeserializeObject(std::string_view text, ASaveObject& target) const override;
    std::string SerializeObject(bool indented) const override;
    /// The texts as they stand, and what makes those of the values saved since they were last made.
    std::function<std::string()> SnapshotObject() const override;

private:
    /// Puts the texts of the values saved since in the object.
    void MakeItems() const;
    /// `reportStart` is the storage and the operation that met them, up to the name of the value.
    void RemoveDeadEntries(std::string_view reportStart);
    void DropOversizedStrangers();
    void SaveContainerEntry(IPersistentDataContainer& container);
    void HandleContainerDirtyChangeEvent(IDirtyFlag& container, DirtyFlag previous);

    OrderedMap<std::string, Weak<IPersistentDataContainer>> _containers;
    /// The values whose texts the writer makes, newer than those of the object.
    mutable OrderedMap<std::string, std::shared_ptr<const SaveText>> _unmade;
};

}  // namespace Korrin
