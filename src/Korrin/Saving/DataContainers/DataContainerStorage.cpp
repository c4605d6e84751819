/*
 * Keeps the texts of many registered values in one save file, by save id. Registering a value
 * tells it of its stored item, or of none, and subscribes to its dirty flag, which is passed on to
 * the storage. When the storage saves, or a value is detached, SaveContainerEntry takes a snapshot
 * of a dirty value into _unmade; MakeItems, or the function that SnapshotObject returns, turns the
 * snapshots into texts later. Until MakeItems has run, _unmade holds newer texts than the item
 * list. Values are held weakly, so the entries of those that are gone are reported and swept.
 */
#include "Korrin/Saving/DataContainers/DataContainerStorage.h"

#include <algorithm>
#include <ranges>

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/SavedDateText.h"

namespace Korrin {

REFLECT(DataContainerStorageSO, ASaveObjectDirty) {
    // SnapshotObject writes this key by hand, so the two must stay the same or saved files would
    // not be read back.
    FIELD(_ItemSOs).Json("D");
}

DataContainerStorageItemSO* DataContainerStorageItemList::Find(const std::string& id) const {
    const auto found = _itemDictionary.find(id);
    return found != _itemDictionary.end() ? found->second : nullptr;
}

DataContainerStorageItemSO& DataContainerStorageItemList::Add(std::string id, std::optional<std::string> data) {
    const auto item = New<DataContainerStorageItemSO>(std::move(id), std::move(data));
    // The vector owns the items and gives their order; the dictionary has bare pointers into it,
    // so each change must touch both.
    _items.push_back(item);
    // The key comes from the item, since id has been moved from by now.
    _itemDictionary[item->_ItemID] = item.Get();
    return *item;
}

DataContainerStorageItemSO& DataContainerStorageItemList::Set(std::string id, std::optional<std::string> data) {
    if (DataContainerStorageItemSO* item = Find(id)) {
        // Changing the item in place keeps its position, and a registered value linked to this
        // item sees the new text without being linked again.
        item->_Data = std::move(data);
        return *item;
    }
    return Add(std::move(id), std::move(data));
}

void DataContainerStorageItemList::EraseIf(const std::function<bool(const DataContainerStorageItemSO&)>& remove) {
    std::erase_if(_items, [&](const Ref<DataContainerStorageItemSO>& item) {
        if (!remove(*item)) return false;
        // Done before the vector lets go of the item, while its id can still be read.
        _itemDictionary.erase(item->_ItemID);
        return true;
    });
}

void DataContainerStorageItemList::clear() {
    _items.clear();
    _itemDictionary.clear();
}

DataContainerStorageItemList::Texts DataContainerStorageItemList::CopyTexts() const {
    Texts texts;
    texts.reserve(_items.size());
    for (const auto& item : _items) texts.emplace_back(item->_ItemID, item->_Data);
    return texts;
}

void DataContainerStorageItemList::ReadFrom(const Json& node, Reader& reader) {
    DataContainerStorageItemListConverter::ReadJson(node, *this, reader);
}

Json DataContainerStorageItemList::WriteTo(Writer&) const {
    return DataContainerStorageItemListConverter::WriteJsonProperties(CopyTexts());
}

Json DataContainerStorageItemListConverter::WriteJsonProperties(const DataContainerStorageItemList::Texts& items) {
    Json values = Json::MakeObject();
    // An item without text becomes null instead of being left out, so its id stays in the file: a
    // with text 5 and b with none give {"a":"5","b":null}.
    for (const auto& [id, text] : items) values.Set(id, text ? Json(*text) : Json());
    return values;
}

void DataContainerStorageItemListConverter::ReadJson(const Json& node, DataContainerStorageItemList& items,
                                                     Reader& reader) {
    // Without a replacing reader the members are merged in: a list of a and b that reads {"b":"3"}
    // keeps a and changes only b. A null node empties the list in any case.
    if (reader.Replacing || reader.ReplacesCollections || node.IsNull()) items.clear();
    if (node.IsNull()) return;
    for (const auto& [id, value] : node.Members()) ReadValue(items, id, value, reader);
}

void DataContainerStorageItemListConverter::ReadValue(DataContainerStorageItemList& items, const std::string& name,
                                                      const Json& value, Reader& reader) {
    // Read into a local first, so that an entry that fails leaves an existing item of that name as
    // it was.
    std::optional<std::string> text;
    if (reader.ReadEntry(value, name, [&] { CodecOf<std::optional<std::string>>().Read(value, &text, reader); })) {
        items.Set(name, std::move(text));
    }
}

Ref<DataContainerStorage> DataContainerStorage::Open(StorageOptions options) {
    // The file holds only texts, so it needs no translators and may be opened before the global data has loaded.
    if (!options.Serializer) options.Serializer = New<JsonSerializer>();
    const auto storage = New<DataContainerStorage>();
    // No value can be registered yet, so a load that happens here has nobody to notify; values
    // learn of their items when they register.
    storage->Initialize(std::move(options));
    return storage;
}

bool DataContainerStorage::AddPersistentDataContainer(IPersistentDataContainer& container) {
    const std::string id = container.SaveID();
    if (id.empty()) {
        throw Exception("Trying to add IPersistentDataContainer with null or empty ID to storage '{}'", SaveID());
    }
    // Frees the ids of values that are gone; otherwise a new value with such an id would be
    // refused as a duplicate below.
    RemoveDeadEntries(LogInfo() + ".AddPersistentDataContainer() - Reference to container '");
    const auto [entry, added] = _persistentDataCouples.emplace(id, PersistentDataCouple{&container, nullptr});
    if (added) {
        PersistentDataCouple& couple = entry->second;
        if (IsLoaded()) couple.ItemSO = Data()._ItemSOs.Find(id);
        // Subscribed before OnDataLoaded, so that a change the value makes to its flag while it
        // takes its data is heard.
        container.AddDirtyFlagChangeListener({this, &DataContainerStorage::HandleContainerDirtyChangeEvent});
        container.OnDataLoaded(couple.ItemSO.Get());
        // The value may have become dirty before it was registered, when this storage was not
        // listening yet.
        SetDirty(container.DirtyFlagValue());
        return true;
    }
    // Registering the same value twice is harmless: emplace left the entry alone, and no second
    // listener is added.
    if (entry->second.Container.Get() == &container) {
        Log::Warning("{}.AddPersistentDataContainer()  - Trying to add container which was already added. ID:{}",
                     LogInfo(), id);
        return true;
    }
    Log::Error("{}.AddPersistentDataContainer()  - Trying to add different container with the same ID '{}'", LogInfo(),
               id);
    return false;
}

bool DataContainerStorage::RemovePersistentDataContainer(IPersistentDataContainer& container) {
    const std::string id = container.SaveID();
    if (id.empty()) throw Exception("Trying to remove IPersistentDataContainer with null or empty ID");
    RemoveDeadEntries(LogInfo() + ".RemovePersistentDataContainer() - Reference to container '");
    // An unknown id gives an empty couple, so this also catches a different value that merely
    // shares the id; the registered one then stays.
    if (_persistentDataCouples.GetOr(id).Container.Get() != &container) {
        Log::Warning("{}.RemovePersistentDataContainer()  - Container with ID:{} not found", LogInfo(), id);
        return false;
    }
    // Erased before Detach, which may load the file: OnLoaded would otherwise hand the stored item
    // to a value that is leaving.
    _persistentDataCouples.erase(id);
    Detach(container);
    return true;
}

void DataContainerStorage::Detach(IPersistentDataContainer& container) {
    // Unsubscribed first, so that the ClearDirty in SaveContainerEntry no longer reaches this
    // storage.
    container.RemoveDirtyFlagChangeListener({this, &DataContainerStorage::HandleContainerDirtyChangeEvent});
    Guarded([&] { SaveContainerEntry(container); }, &container);
}

void DataContainerStorage::RequestSavedData() {
    if (!IsLoaded() && !IsDisposed()) Load();
}

std::optional<std::string> DataContainerStorage::FindItem(const std::string& saveID) {
    RequestSavedData();
    // Snapshots not yet made into items are newer than what was loaded, so they go in before the
    // search.
    MakeItems();
    const DataContainerStorageItemSO* item = Data()._ItemSOs.Find(saveID);
    return item ? item->_Data : std::nullopt;
}

DataContainerStorageItemSO& DataContainerStorage::AddNewItemSO(std::string saveID, std::optional<std::string> text) {
    // Add does not check, and a second item of the same id would stay in the list while Find saw
    // only the later one.
    if (Data()._ItemSOs.Find(saveID)) throw Exception("WTF");
    return Data()._ItemSOs.Add(std::move(saveID), std::move(text));
}

std::optional<std::string> DataContainerStorage::FindBackupItem(const std::string& saveID) {
    const Ref<ASaveObject> backup = ReadBackup();
    if (!backup) return std::nullopt;
    const DataContainerStorageItemSO* item = static_cast<DataContainerStorageSO&>(*backup)._ItemSOs.Find(saveID);
    return item ? item->_Data : std::nullopt;
}

bool DataContainerStorage::DeserializeObject(std::string_view text, ASaveObject& target) const {
    // One bad text fails the whole file, even though the target has been filled by then; an item
    // without text passes.
    const bool whole = AJsonDataStorageDirty::DeserializeObject(text, target);
    // The values are read only when they are first used, which may be long after the file has counted as whole and
    // replaced its backup; so each must be JSON that the bounds take whole now, or the date text that a date-time
    // variable writes in place of JSON.
    return whole && std::ranges::all_of(static_cast<DataContainerStorageSO&>(target)._ItemSOs, [](const auto& item) {
               const std::optional<std::string>& value = item->_Data;
               return !value || SaveLimits::IsWithin(*value) || SavedDateText::Parse(*value);
           });
}

bool DataContainerStorage::Save() {
    if (IsDisposed()) return false;
    // The file is written from the object as a whole, so items that no registered value claims
    // must be in it first.
    RequestSavedData();
    // Named here, and removed by the next registration, removal or load.
    ReportDeadEntries(LogInfo() + ".Save() - Reference to container '", false);
    DropOversizedStrangers();
    // One value that cannot be written must not hold back the others.
    bool complete = true;
    for (const PersistentDataCouple& couple : _persistentDataCouples.Values()) {
        if (!couple.Container) continue;
        if (!Guarded([&] { SaveContainerEntry(*couple.Container); }, couple.Container.AsObject())) complete = false;
    }
    const bool saved = AJsonDataStorageDirty::Save();
    // Marked after the write, so that another attempt follows; a value whose snapshot threw has
    // kept its own dirty flag, as ClearDirty was not reached.
    if (!complete) SetDirty(DirtyFlag::WithinOneSecond);
    return saved && complete;
}

void DataContainerStorage::Dispose(bool disposing) {
    if (IsDisposed()) return;
    if (disposing) {
        // Each value hands over its text, last registered first; those that are gone are passed over.
        const std::vector<PersistentDataCouple> couples = _persistentDataCouples.Values();
        for (const PersistentDataCouple& couple : couples | std::views::reverse) {
            if (couple.Container) Detach(*couple.Container);
        }
        _persistentDataCouples.clear();
        // Must come before the base disposal, since Save does nothing once the storage is
        // disposed.
        if (IsDirty()) Save();
    }
    AJsonDataStorageDirty::Dispose(disposing);
}

std::string DataContainerStorage::SerializeObject(bool indented) const {
    // Brings the pending snapshots into the list, which is all that the base class writes.
    MakeItems();
    return AJsonDataStorageDirty::SerializeObject(indented);
}

std::function<std::string()> DataContainerStorage::SnapshotObject() const {
    // As the object's description writes it: {"D": {<save id>: <text or null>}}, in the order of the items.
    return [items = Data()._ItemSOs.CopyTexts(), unmade = _unmade] {
        Json values = DataContainerStorageItemListConverter::WriteJsonProperties(items);
        for (const auto& [id, text] : unmade) values.Set(id, text->Get());
        Json body = Json::MakeObject();
        body.Set("D", std::move(values));
        return body.Dump();
    };
}

void DataContainerStorage::MakeItems() const {
    for (const auto& [id, text] : _unmade) {
        DataContainerStorageItemSO& item = Data()._ItemSOs.Set(id, text->Get());
        PersistentDataCouple* couple = _persistentDataCouples.Find(id);
        // A value that has its item already shares the changed text through it; only one without
        // an item must be told of the new one.
        if (!couple || couple->ItemSO) continue;
        couple->ItemSO = &item;
        if (couple->Container) couple->Container->OnDataLoaded(&item);
    }
    _unmade.clear();
}

void DataContainerStorage::OnLoaded() {
    AJsonDataStorageDirty::OnLoaded();
    // The loop below uses each Container unchecked, so entries of values that are gone have to
    // leave first.
    RemoveDeadEntries(fmt::format("[{}].OnLoaded() - Reference to container '", LogInfo()));
    for (auto& [id, couple] : _persistentDataCouples) {
        couple.ItemSO = Data()._ItemSOs.Find(id);
        couple.Container->OnDataLoaded(couple.ItemSO.Get());
    }
}

void DataContainerStorage::OnErasing() {
    // Pending snapshots would otherwise bring the erased values back at the next save.
    _unmade.clear();
    for (PersistentDataCouple& couple : _persistentDataCouples.Values()) {
        // The values stay registered; with the link empty, MakeItems can give them a new item
        // after their next save.
        couple.ItemSO = nullptr;
        if (couple.Container) couple.Container->OnDataErased();
    }
}

void DataContainerStorage::DropOversizedStrangers() {
    // A value that nobody has claimed is kept for a later version of the game, unless it is larger than any the game
    // writes: then it is damage, and would be written again at every save.
    Data()._ItemSOs.EraseIf([&](const DataContainerStorageItemSO& item) {
        const std::optional<std::string>& text = item._Data;
        // A text of exactly the limit stays, and so does one of any size whose id is registered.
        if (!text || text->size() <= SaveLimits::MAX_VALUE_BYTES || _persistentDataCouples.contains(item._ItemID)) {
            return false;
        }
        Log::Warning("{}The value '{}' has {} bytes, more than the {} of any that the game writes, and is dropped",
                     LogInfo(), item._ItemID, text->size(), SaveLimits::MAX_VALUE_BYTES);
        return true;
    });
}

void DataContainerStorage::RemoveDeadEntries(std::string_view reportStart) {
    ReportDeadEntries(reportStart, true);
}

void DataContainerStorage::ReportDeadEntries(std::string_view reportStart, bool remove) {
    _persistentDataCouples.EraseIf([&](const auto& entry) {
        if (entry.second.Container) return false;
        // The value itself is gone, so its name can come only from its item, if it had one.
        const DataContainerStorageItemSO* item = entry.second.ItemSO.Get();
        Log::Error("{}{}' is null (will be removed from list)", reportStart, item ? item->_ItemID : "N/A");
        // EraseIf serves as the loop: with remove false it logs each dead entry and erases none.
        return remove;
    });
}

void DataContainerStorage::SaveContainerEntry(IPersistentDataContainer& container) {
    if (!container.IsDirty()) return;
    // The snapshot is taken before the load, because OnLoaded hands registered values the stored
    // item and could overwrite the change being saved. Without a snapshot the earlier text stays,
    // yet the flag is cleared.
    if (std::function<std::string()> make = container.TrySnapshotData()) {
        RequestSavedData();
        _unmade[container.SaveID()] = std::make_shared<const SaveText>(std::move(make));
    }
    container.ClearDirty();
}

void DataContainerStorage::HandleContainerDirtyChangeEvent(IDirtyFlag& container, DirtyFlag) {
    // The event's argument is the earlier flag, so the current one is asked of the value.
    SetDirty(container.DirtyFlagValue());
}

}  // namespace Korrin
