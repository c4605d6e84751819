#include "Korrin/Saving/DataContainers/DataContainerStorage.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/SavedDateText.h"

namespace Korrin {

REFLECT(DataContainerStorageSO, ASaveObjectDirty) {
    FIELD(Items).Json("D");
}

Ref<DataContainerStorage> DataContainerStorage::Open(StorageOptions options) {
    // The file holds only texts, so it needs no translators and may be opened before the global data has loaded.
    if (!options.Serializer) options.Serializer = New<JsonSerializer>();
    const auto storage = New<DataContainerStorage>();
    storage->Initialize(std::move(options));
    return storage;
}

bool DataContainerStorage::AddPersistentDataContainer(IPersistentDataContainer& container) {
    const std::string id = container.SaveID();
    if (id.empty()) {
        throw Exception("Trying to add IPersistentDataContainer with null or empty ID to storage '{}'", SaveID());
    }
    RemoveDeadEntries(LogInfo() + ".AddPersistentDataContainer() - Reference to container '");
    const auto [entry, added] = _containers.emplace(id, &container);
    if (added) {
        container.AddDirtyFlagChangeListener({this, &DataContainerStorage::HandleContainerDirtyChangeEvent});
        SetDirty(container.DirtyFlagValue());
        return true;
    }
    if (entry->second.Get() == &container) {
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
    if (_containers.GetOr(id).Get() != &container) {
        Log::Warning("{}.RemovePersistentDataContainer()  - Container with ID:{} not found", LogInfo(), id);
        return false;
    }
    container.RemoveDirtyFlagChangeListener({this, &DataContainerStorage::HandleContainerDirtyChangeEvent});
    _containers.erase(id);
    Guarded([&] { SaveContainerEntry(container); }, &container);
    return true;
}

void DataContainerStorage::RequestSavedData() {
    if (!IsLoaded() && !IsDisposed()) Load();
}

std::optional<std::string> DataContainerStorage::FindItem(const std::string& saveID) {
    RequestSavedData();
    MakeItems();
    return Data().Items.GetOr(saveID);
}

std::optional<std::string> DataContainerStorage::FindBackupItem(const std::string& saveID) {
    const Ref<ASaveObject> backup = ReadBackup();
    return backup ? static_cast<DataContainerStorageSO&>(*backup).Items.GetOr(saveID) : std::nullopt;
}

bool DataContainerStorage::DeserializeObject(std::string_view text, ASaveObject& target) const {
    const bool whole = AJsonDataStorageDirty::DeserializeObject(text, target);
    // The values are read only when they are first used, which may be long after the file has counted as whole and
    // replaced its backup; so each must be JSON that the bounds take whole now, or the date text that a date-time
    // variable writes in place of JSON.
    return whole &&
           std::ranges::all_of(static_cast<DataContainerStorageSO&>(target).Items.Values(), [](const auto& value) {
               return !value || SaveLimits::IsWithin(*value) || SavedDateText::Parse(*value);
           });
}

bool DataContainerStorage::Save() {
    if (IsDisposed()) return false;
    RequestSavedData();
    RemoveDeadEntries(LogInfo() + ".Save() - Reference to container '");
    DropOversizedStrangers();
    // One value that cannot be written must not hold back the others.
    bool complete = true;
    for (const auto& container : _containers.Values()) {
        if (!Guarded([&] { SaveContainerEntry(*container); }, container.AsObject())) complete = false;
    }
    const bool saved = AJsonDataStorageDirty::Save();
    if (!complete) SetDirty(DirtyFlag::WithinOneSecond);
    return saved && complete;
}

void DataContainerStorage::Dispose(bool disposing) {
    if (IsDisposed()) return;
    if (disposing) {
        for (const auto& container : _containers.Values()) {
            if (container) RemovePersistentDataContainer(*container);
        }
        if (IsDirty()) Save();
    }
    AJsonDataStorageDirty::Dispose(disposing);
}

std::string DataContainerStorage::SerializeObject(bool indented) const {
    MakeItems();
    return AJsonDataStorageDirty::SerializeObject(indented);
}

std::function<std::string()> DataContainerStorage::SnapshotObject() const {
    // As the object's description writes it: {"D": {<save id>: <text or null>}}, in the order of the items.
    return [items = Data().Items, unmade = _unmade] {
        Json values = Json::MakeObject();
        for (const auto& [id, text] : items) values.Set(id, text ? Json(*text) : Json());
        for (const auto& [id, text] : unmade) values.Set(id, text->Get());
        Json body = Json::MakeObject();
        body.Set("D", std::move(values));
        return body.Dump();
    };
}

void DataContainerStorage::MakeItems() const {
    for (const auto& [id, text] : _unmade) Data().Items[id] = text->Get();
    _unmade.clear();
}

void DataContainerStorage::OnLoaded() {
    AJsonDataStorageDirty::OnLoaded();
    RemoveDeadEntries(fmt::format("[{}].OnLoaded() - Reference to container '", LogInfo()));
}

void DataContainerStorage::OnErasing() {
    _unmade.clear();
    for (const auto& container : _containers.Values()) {
        if (container) container->OnDataErased();
    }
}

void DataContainerStorage::DropOversizedStrangers() {
    // A value that nobody has claimed is kept for a later version of the game, unless it is larger than any the game
    // writes: then it is damage, and would be written again at every save.
    Data().Items.EraseIf([&](const auto& item) {
        if (!item.second || item.second->size() <= SaveLimits::MAX_VALUE_BYTES || _containers.contains(item.first)) {
            return false;
        }
        Log::Warning("{}The value '{}' has {} bytes, more than the {} of any that the game writes, and is dropped",
                     LogInfo(), item.first, item.second->size(), SaveLimits::MAX_VALUE_BYTES);
        return true;
    });
}

void DataContainerStorage::RemoveDeadEntries(std::string_view reportStart) {
    _containers.EraseIf([&](const auto& entry) {
        if (entry.second) return false;
        Log::Error("{}{}' is null (will be removed from list)", reportStart, entry.first);
        return true;
    });
}

void DataContainerStorage::SaveContainerEntry(IPersistentDataContainer& container) {
    if (!container.IsDirty()) return;
    if (std::function<std::string()> make = container.TrySnapshotData()) {
        RequestSavedData();
        _unmade[container.SaveID()] = std::make_shared<const SaveText>(std::move(make));
    }
    container.ClearDirty();
}

void DataContainerStorage::HandleContainerDirtyChangeEvent(IDirtyFlag& container, DirtyFlag) {
    SetDirty(container.DirtyFlagValue());
}

}  // namespace Korrin
