#pragma once

#include <memory>
#include <string>

#include "Korrin/Saving/Storage/ADataStorage.h"

namespace Engine {
class IJsonConverter;
class Json;
}  // namespace Engine

namespace Korrin {

class DataAssetConverter;
class JsonTypeNameSerializationBinder;
class SaveGaps;

/// A storage that can be marked for writing.
class IDataStorage : public virtual Object {
public:
    virtual void SetAsDirty() = 0;
};

/// A storage whose text is JSON. Unless it brings its own serializer, it can be opened only once the global data has
/// loaded.
class AJsonDataStorage : public ADataStorage, public virtual IDataStorage {
public:
    /// How the storages of this kind are named: JsonDataStorage<T>.
    static constexpr std::string_view KIND_NAME = "JsonDataStorage";

    /// The serializer that every storage shares, made on first use; see JsonDataStorageUtils.
    static JsonSerializer& GlobalJsonSerializer();
    static void InitJsonSerializer();
    static Ref<JsonSerializer> CreateJsonSerializerSettings();
    static Ref<JsonSerializer> BaseDefaultSettings();
    static DataAssetConverter& GlobalDataAssetConverter();
    static JsonTypeNameSerializationBinder& SerializationBinder();
    /// Does nothing when the shared serializer has a converter of that very class.
    static void AddConverterIfNotAvailable(const Ref<IJsonConverter>& converter, bool prepend = false);
    /// How forgiving reading is; the saving options set them when they wake.
    static bool& IgnoreMissingTypeInBinder();
    static bool& WarnAboutMissingMember();

    void SetAsDirty() override {}

    std::string GetSerializedData(bool indented = false) const { return SerializeObject(indented); }
    std::string GetIndentedJsonString() const { return SerializeObject(true); }
    virtual std::string ExternalSaveData(bool disableEncryption = false, bool indented = false) const;
    virtual bool ExternalLoadData(std::string_view text, bool overrideExisting, bool disableEncryption = false);
    using ADataStorage::PreloadStringValue;
    std::optional<std::string> PreloadStringValue(std::string_view text, std::string_view propertyName) override;
    /// Writes this text as the object's; always true.
    bool Save_Internal(std::string_view text) {
        SaveData(text);
        return true;
    }

protected:
    void Initialize(StorageOptions options) override;
    std::string SerializeObject(bool indented) const override;
    /// The object's JSON is taken now; turning it into text waits for the writer.
    std::function<std::string()> SnapshotObject() const override;
    bool DeserializeObject(std::string_view text, ASaveObject& target) const override;
    std::optional<std::string> FillGaps(std::string_view text, std::string_view backup) const override;

private:
    Json WriteBody() const;

    Ref<JsonSerializer> _serializer;  ///< Kept, so that a last write during a soft reboot still has one.
    mutable std::shared_ptr<const SaveGaps> _lastGaps;  ///< Of the last read.
};

/// When a dirty storage is to be written.
enum class SavingTime { None, ApplicationPaused, OneSecond, EndOfFrame };

/// A storage that the SavingManager writes when its object's flag asks.
class IDataStorageDirty : public virtual IDirtyFlag {
public:
    /// After every write.
    virtual ListenerList<>& OnSaved() = 0;
    /// Given the storage and its previous saving time.
    virtual ListenerList<IDataStorageDirty&, SavingTime>& OnSavingTimeChangeEvent() = 0;
    /// The manager's call when the saving time has come.
    virtual bool SaveEventHandle(SavingTime savingTime) = 0;
    virtual SavingTime CurrentSavingTime() const = 0;
    virtual const std::string& SaveID() const = 0;
    virtual ASaveObject& BaseSaveObject() const = 0;
    /// Whether the cloud save includes it.
    virtual bool ServerSync() const = 0;
    virtual void OnApplicationQuit() = 0;
    /// Writes the defaults, and saves them.
    virtual void Clear() = 0;
};

/// A JSON storage that the SavingManager writes when its object's flag asks.
class AJsonDataStorageDirty : public AJsonDataStorage, public virtual IDataStorageDirty {
public:
    static constexpr std::string_view KIND_NAME = "JsonDataStorageDirty";

    void SetDirty(DirtyFlag flag) override { DirtyObject().SetDirty(flag); }
    void ClearDirty() override { DirtyObject().ClearDirty(); }
    DirtyFlag DirtyFlagValue() const override { return DirtyObject().DirtyFlagValue(); }
    void SetAsDirty() override { SetDirty(DirtyFlag::OnApplicationPause); }

    ListenerList<>& OnSaved() override { return ADataStorage::OnSaved(); }
    ListenerList<IDataStorageDirty&, SavingTime>& OnSavingTimeChangeEvent() override {
        return _onSavingTimeChangeEvent;
    }
    const std::string& SaveID() const override { return ADataStorage::SaveID(); }
    ASaveObject& BaseSaveObject() const override { return ADataStorage::BaseSaveObject(); }
    void Clear() override { ADataStorage::Clear(); }
    void OnApplicationQuit() override { Dispose(); }
    bool ServerSync() const override { return Options().ServerSync; }
    SavingTime CurrentSavingTime() const override { return _savingTime; }
    /// Saves if a write is pending. A failure is logged, and the write is tried again in a second.
    void WritePending();
    /// Every time writes the same way.
    bool SaveEventHandle(SavingTime savingTime) override;
    /// Whether it stays in use after a soft reboot has destroyed the services.
    virtual bool OutlivesReboot() const { return false; }

    using AJsonDataStorage::Dispose;

protected:
    /// Writes what is pending first.
    void Dispose(bool disposing) override;
    void Initialize(StorageOptions options) override;
    void OnSaveObjectCreated(ASaveObject& object) override;
    void OnSaveObjectDisposed(ASaveObject& object) override;
    void OnLoaded() override;
    void OnWritten() override;

private:
    ASaveObjectDirty& DirtyObject() const { return dynamic_cast<ASaveObjectDirty&>(BaseSaveObject()); }
    void OnDirtyFlagChanged();
    void SaveOrPostpone();
    void Schedule(SavingTime time);

    bool _isInitialized = false;
    SavingTime _savingTime = SavingTime::None;
    ListenerList<IDataStorageDirty&, SavingTime> _onSavingTimeChangeEvent;
};

/// A file that holds a T, an ASaveObject, and is written on request.
template <class T>
using JsonDataStorage = TypedDataStorage<T, AJsonDataStorage>;

/// A file that holds a T, an ASaveObjectDirty:
/// `_storage = JsonDataStorageDirty<TimerSave>::Open({.SaveID = "casy", .Password = settings.TimersPassword});`
template <class T>
using JsonDataStorageDirty = TypedDataStorage<T, AJsonDataStorageDirty>;

}  // namespace Korrin
