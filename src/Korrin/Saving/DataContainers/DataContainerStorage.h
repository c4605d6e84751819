#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Engine {
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin {

/// One value's text in a container file, under the value's save id.
class DataContainerStorageItemSO final : public Object {
public:
    DataContainerStorageItemSO(std::string itemID, std::optional<std::string> data)
        : _ItemID(std::move(itemID)), _Data(std::move(data)) {}

    std::string _ItemID;
    std::optional<std::string> _Data;  ///< Nothing for a value that had no text to give.
};

/// The items of a container file in the order in which their ids were first written, found by id.
class DataContainerStorageItemList {
public:
    using Texts = std::vector<std::pair<std::string, std::optional<std::string>>>;

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    DataContainerStorageItemSO* Find(const std::string& id) const;
    /// A new item at the end; its id must not be in the list yet.
    DataContainerStorageItemSO& Add(std::string id, std::optional<std::string> data);
    /// Gives the item of this id the text, adding one if there is none.
    DataContainerStorageItemSO& Set(std::string id, std::optional<std::string> data);
    void EraseIf(const std::function<bool(const DataContainerStorageItemSO&)>& remove);
    void clear();
    /// Each id with its text, as they stand now.
    Texts CopyTexts() const;

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    std::vector<Ref<DataContainerStorageItemSO>> _items;
    std::unordered_map<std::string, DataContainerStorageItemSO*> _itemDictionary;
};

/// The JSON of the item list: an object with a member per item, in the list's order, whose value is the item's text as
/// a JSON string, or null.
namespace DataContainerStorageItemListConverter {
Json WriteJsonProperties(const DataContainerStorageItemList::Texts& items);
/// Each member through ReadValue.
void ReadJson(const Json& node, DataContainerStorageItemList& items, Reader& reader);
/// One member, whose value is read as a text, sets the item of its name; one that cannot be read is left to the reader,
/// as any bad entry of a mapping.
void ReadValue(DataContainerStorageItemList& items, const std::string& name, const Json& value, Reader& reader);
}  // namespace DataContainerStorageItemListConverter

/// A container file: the text of each value by its save id. Ids that nothing uses any more are kept.
class DataContainerStorageSO final : public ASaveObjectDirty {
    REFLECTED(DataContainerStorageSO);

public:
    void WriteDefaults() override { _ItemSOs.clear(); }

    DataContainerStorageItemList _ItemSOs;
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
    /// A new item in the file's list; throws when the list has one with that id already.
    DataContainerStorageItemSO& AddNewItemSO(std::string saveID, std::optional<std::string> text);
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
    /// A registered value, and the item that holds its text once there is one.
    struct PersistentDataCouple {
        Weak<IPersistentDataContainer> Container;
        Weak<DataContainerStorageItemSO> ItemSO;
    };

    /// Puts the texts of the values saved since in the object.
    void MakeItems() const;
    /// `reportStart` is the storage and the operation that met them, up to the name of the value.
    void RemoveDeadEntries(std::string_view reportStart);
    void ReportDeadEntries(std::string_view reportStart, bool remove);
    void DropOversizedStrangers();
    void SaveContainerEntry(IPersistentDataContainer& container);
    /// Stops hearing the value and keeps its last text; whoever calls drops its entry.
    void Detach(IPersistentDataContainer& container);
    void HandleContainerDirtyChangeEvent(IDirtyFlag& container, DirtyFlag previous);

    /// Mutable because making the items of the values saved since hands each new item to its value.
    mutable OrderedMap<std::string, PersistentDataCouple> _persistentDataCouples;
    /// The values whose texts the writer makes, newer than those of the object.
    mutable OrderedMap<std::string, std::shared_ptr<const SaveText>> _unmade;
};

}  // namespace Korrin
