#include "Korrin/Saving/DataContainers/APersistentDataContainer.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/ScopeExit.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/DataContainers/DataContainerStorage.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

bool APersistentDataContainer::IsRegisteredInStorage() const {
    return _storage && !_storage->IsDisposed();
}

bool APersistentDataContainer::IsDefinedInStorage() const {
    return _isValueValid && IsRegisteredInStorage() && _storage->FindItem(_SaveID);
}

void APersistentDataContainer::SetDirty(DirtyFlag flag) {
    if (flag <= DirtyFlagValue()) return;
    LoadIfNeeded();
    RegisterInStorageIfNot();
    // Once the application is stopping, no frame will end and no pause will come.
    const bool isLastChance = !Application::IsPlaying() && flag != DirtyFlag::Manual;
    IPersistentDataContainer::SetDirty(isLastChance ? DirtyFlag::Immediate : flag);
}

std::optional<std::string> APersistentDataContainer::TrySerializeData() {
    if (!_isValueValid) return std::nullopt;
    std::string text;
    JsonDataStorageUtils::WithDictionary(CustomDataAssetDictionary.Get(), [&] { text = WriteValue(*_serializer); });
    return text;
}

bool APersistentDataContainer::TryLoadDataFromExternalString(std::string_view text, DirtyFlag flag) {
    RegisterInStorageIfNot();
    if (!TryParseData(text)) return false;
    _isValueValid = true;
    OnValueLoaded();
    SetDirty(flag);
    return true;
}

void APersistentDataContainer::OnDataErased() {
    DropValue();
    ClearDirty();
    _isValueValid = false;
}

void APersistentDataContainer::LoadIfEager() {
    if (_LoadMode != PersistentVariableLoadMode::OnEnable) return;
    // Without the translators the value must wait for its first use.
    if (!UsesSharedSerializer() || GlobalData::IsRuntimeLoaded()) LoadIfNeeded();
}

void APersistentDataContainer::Unload() {
    if (IsRegisteredInStorage()) _storage->RemovePersistentDataContainer(*this);
    _storage = nullptr;
    OnDataErased();
    OnDirtyChangeEvent.Clear();
    _serializer = nullptr;
}

void APersistentDataContainer::LoadValue() {
    DataContainerStorage& storage = RegisterInStorageIfNot();
    const std::optional<std::string> text = storage.FindItem(_SaveID);
    const bool parsed = text && TryParseData(*text);
    if (text && !parsed) storage.BackupData();
    if (!parsed) ResetToDefault();
    _isValueValid = true;
    OnValueLoaded();
}

DataContainerStorage& APersistentDataContainer::RegisterInStorageIfNot() {
    if (!_serializer) {
        _serializer = UsesSharedSerializer() ? Ref<JsonSerializer>(&JsonDataStorageUtils::GetJsonSerializer())
                                             : New<JsonSerializer>();
    }
    DataContainerStorage& storage = _DataContainerDefinition->GetOrCreateDataContainerStorage();
    if (!IsRegisteredInStorage() && storage.AddPersistentDataContainer(*this)) _storage = &storage;
    return storage;
}

bool APersistentDataContainer::TryParseData(std::string_view text) {
    const bool wasSkipping = std::exchange(_serializer->SkipBadMembers, _DontThrowSerializationExceptions);
    const ScopeExit restore([&] { _serializer->SkipBadMembers = wasSkipping; });
    try {
        return JsonDataStorageUtils::RunRead(*_serializer, CustomDataAssetDictionary.Get(),
                                             [&] { ReadValue(text, *_serializer); });
    } catch (const std::exception& error) {
        Log::Error("[{}]({}) Unable to deserialize the value: {}", TypeName(), _SaveID, error.what());
        return false;
    }
}

}  // namespace Korrin
