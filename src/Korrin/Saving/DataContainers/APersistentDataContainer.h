#pragma once

#include <functional>
#include <string>

#include "Korrin/Saving/DataContainers/DataContainerDefinition.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"
#include "Korrin/Saving/SaveHealth.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

class DataAssetDictionary;

/// The part of a persistent variable that does not depend on the type of its value. Whatever touches the value loads
/// it first, so that a default can never be written over what was saved.
class APersistentDataContainer : public IPersistentDataContainer {
public:
    std::string SaveID() const override { return _SaveID; }
    const Ref<DataContainerDefinition>& ContainerDefinition() const { return _DataContainerDefinition; }
    PersistentVariableLoadMode LoadMode() const { return _LoadMode; }
    /// Whether the object kinds write indented JSON.
    bool SerializeIndented() const { return _SerializeIndented; }
    /// Whether the value has been loaded since the last reset.
    bool IsValueValid() const { return _isValueValid; }
    /// "[Class] (save id)", to begin a log line with.
    std::string LogInfo() const;
    bool IsRegisteredInStorage() const;
    /// Whether it has been loaded, and its container holds a text for it.
    bool IsDefinedInStorage() const;

    void SetDirty(DirtyFlag flag) override;
    /// A dirty value keeps the item that it has.
    void OnDataLoaded(DataContainerStorageItemSO* item) override;
    /// Reads the value from its container unless it has been read already.
    void EnsureLoaded() { LoadIfNeeded(); }
    std::optional<std::string> TrySerializeData() override;
    std::function<std::string()> TrySnapshotData() override;
    bool TryLoadDataFromExternalString(std::string_view text, DirtyFlag flag) override;
    void OnDataErased() override;

    /// For data assets in the value that have no translator.
    Ref<DataAssetDictionary> CustomDataAssetDictionary;
    /// The container's item that holds the value's text, once there is one. The value reads its text through the
    /// container, which makes the texts of values saved since first.
    Weak<DataContainerStorageItemSO> ItemSO;

protected:
    void LoadIfNeeded() {
        if (!_isValueValid) LoadValue();
    }
    void LoadIfEager();
    /// Leaves the container, which takes a dirty value's text first, and forgets the value.
    void Unload();

    /// Whether the value is written by the shared serializer, and not as plain JSON.
    virtual bool UsesSharedSerializer() const { return true; }
    virtual std::string WriteValue(JsonSerializer& serializer) = 0;
    /// What makes WriteValue's text later, on any thread.
    virtual std::function<std::string()> SnapshotValue(JsonSerializer& serializer) {
        return [text = WriteValue(serializer)] { return text; };
    }
    /// Throws for text that it cannot read, and leaves the value alone then.
    virtual void ReadValue(std::string_view text, JsonSerializer& serializer) = 0;
    virtual void ResetToDefault() = 0;
    virtual void DropValue() = 0;
    /// The value has come from the container or from outside, and counts as loaded.
    virtual void OnValueLoaded() {}

    std::string _SaveID;
    Ref<DataContainerDefinition> _DataContainerDefinition;
    PersistentVariableLoadMode _LoadMode = PersistentVariableLoadMode::OnDemand;
    bool _SerializeIndented = false;
    /// For text from outside: a member that cannot be read is skipped, not the whole text. Stored text is always read
    /// so, and a value that reads only in part keeps what it read.
    bool _DontThrowSerializationExceptions = false;

private:
    void LoadValue();
    DataContainerStorage& RegisterInStorageIfNot();
    Readable TryParseData(std::string_view text, bool forgiving);

    Weak<DataContainerStorage> _storage;
    Ref<JsonSerializer> _serializer;  ///< The one it was loaded with, for a last write during a soft reboot.
    bool _isValueValid = false;
};

}  // namespace Korrin
