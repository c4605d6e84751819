#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/TypeName.h"
#include "Korrin/Saving/ASaveObject.h"
#include "Korrin/Saving/SaveHealth.h"
#include "Korrin/Saving/Storage/Crypt.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

class DataAssetDictionary;
class IPersistenceProvider;

/// What a storage is opened with.
struct StorageOptions {
    std::string SaveID;    ///< The file's path in the save folder, without its extension.
    std::string Password;  ///< Empty: the text is stored as it is. See SaveSettings.
    bool AutoLoad = true;
    bool ServerSync = false;                    ///< Whether the cloud save includes it.
    std::string FileExtension = "dat";          ///< Without the dot.
    Ref<IPersistenceProvider> Provider;         ///< Null: the file.
    Ref<JsonSerializer> Serializer;             ///< Null: the shared one.
    Ref<DataAssetDictionary> CustomDictionary;  ///< For data assets that have no translator.
};

/// Keeps one save object on the device as text, encrypted if there is a password. A file that reads whole is copied to
/// its backup; one that does not is copied aside before anything may overwrite it, and one that cannot be read at all
/// is replaced by its backup.
class ADataStorage : public virtual ISavableObject {
public:
    ~ADataStorage() override;

    /// These throw for an id that would lead out of the save folder.
    static std::string GetFilePath(std::string_view id, std::string_view extension);
    static std::string GetDirectoryPath(std::string_view subPath);
    static bool Exists(std::string_view id, std::string_view extension);
    static void DeleteSaveFile(std::string_view id, std::string_view extension);
    /// See DataStorageUtils::TryToMigrateAndSave.
    static bool TryToMigrateFromDeviceID(std::string_view id, std::string_view oldKey, std::string_view newKey,
                                         bool forceOverride, std::string_view extension);

    const std::string& SaveID() const { return _options.SaveID; }
    const std::string& SaveFileExtension() const { return _options.FileExtension; }
    /// "[Class] (id) ", to begin a log line with.
    std::string LogInfo() const;
    /// The storage's class as the program names it: "JsonDataStorageDirty<PurseSave>".
    virtual std::string StorageTypeName() const { return TypeName(); }
    bool IsLocked() const { return _crypt.has_value(); }
    bool IsLoaded() const { return _isLoaded; }
    bool IsDisposed() const { return _disposed; }
    /// What the last load found.
    bool SaveFileExists() const { return _saveFileExists; }
    bool IsFileDecrypted() const { return _isFileDecrypted; }
    /// Still readable after disposal.
    ASaveObject& BaseSaveObject() const { return *_saveObject; }

    /// Fills the object that is there, or without `overrideExisting` a new one. Always true: what cannot be read gives
    /// the defaults.
    bool Load(bool overrideExisting = true);
    /// The stored text, decrypted; nothing else happens.
    std::optional<std::string> DirectLoad();
    /// One text member of the stored JSON, without building the object. Nothing when nothing is stored, or it cannot be
    /// decrypted.
    std::optional<std::string> PreloadStringValue(std::string_view propertyName);
    /// The first text value of the property in this text; a storage that knows no such thing has none.
    virtual std::optional<std::string> PreloadStringValue(std::string_view text, std::string_view propertyName) {
        return std::nullopt;
    }
    /// Reads text into the object. Text that cannot be read changes nothing, and gives false.
    virtual bool ParseData(std::string_view text, bool overrideExisting);
    /// Text from outside in place of all that the object holds: read whole into a new object first, and only then
    /// written over the object in place (its defaults, then the text, with every list and mapping replaced), so that
    /// whoever holds the object sees the new data. Text that cannot be read whole, or none, changes nothing and gives
    /// false.
    bool ReplaceData(std::string_view text);

    /// Takes what the object holds now; its text is made and written on the writer's thread. False once disposed.
    bool Save() override;
    /// Stores this text in place of the object's.
    virtual void SaveData(std::string_view text);
    /// Waits until what has been saved is on the disk; false when the disk refused.
    bool Flush();
    /// Keeps a copy of the file as it was loaded, some of which could not be read.
    void SetAside();

    /// Each calls back on a later frame, and refuses while either of them is under way.
    virtual bool SaveAsync(const ASaveObject::SavedCallback& callback = {});
    virtual bool LoadAsync(const ASaveObject::SavedCallback& callback = {});

    virtual void WriteDefaults();
    /// Writes the defaults over the stored data.
    virtual void Clear();
    void DeleteData();
    /// Lets go of the provider and the object, and tells OnDisposed. Once only.
    void Dispose() { Dispose(true); }

    /// After every write.
    ListenerList<>& OnSaved() { return _onSaved; }
    ListenerList<ADataStorage&> OnDisposed;

protected:
    /// `disposing` is false when the storage is being freed without having been disposed: then only the provider is let
    /// go of, since nobody may be told anything from a destructor.
    virtual void Dispose(bool disposing);
    /// Loads, or writes the defaults. Whoever makes a storage calls this at once.
    virtual void Initialize(StorageOptions options);
    const StorageOptions& Options() const { return _options; }
    std::string Encrypt(std::string_view text) const;
    std::optional<std::string> Decrypt(std::string_view text) const;

    virtual Ref<ASaveObject> CreateSaveObject() const = 0;
    virtual std::string SerializeObject(bool indented) const = 0;
    /// What makes the object's text later, on any thread: it takes all that it needs of the object now.
    virtual std::function<std::string()> SnapshotObject() const;
    /// False when some of the text was left out. Throws for text that it cannot read at all.
    virtual bool DeserializeObject(std::string_view text, ASaveObject& target) const = 0;
    /// While ReplaceData reads: lists and mappings are to be replaced, not added to.
    bool IsReplacingData() const { return _replacingData; }
    /// A new object filled from the backup; null when there is none, or it cannot be read either.
    Ref<ASaveObject> ReadBackup();
    /// The text that the last read took in part, with what it left out taken from the backup's text where that has it;
    /// nothing when it has none of it.
    virtual std::optional<std::string> FillGaps(std::string_view, std::string_view) const { return std::nullopt; }

    virtual void OnSaveObjectCreated(ASaveObject& object);
    virtual void OnSaveObjectDisposed(ASaveObject& object);
    virtual void OnLoaded() { _saveObject->OnLoaded(); }
    /// True once after a load that read only part of the file, which should then be written as it now reads.
    bool TakeNeedsRewrite() { return std::exchange(_needsRewrite, false); }
    /// The text has been taken; OnSaved comes next.
    virtual void OnWritten() {}
    /// The stored data is being thrown away on purpose.
    virtual void OnErasing() {}

private:
    /// What is stored, as it is stored.
    std::optional<std::string> ReadStoredBytes();
    std::optional<std::string> ReadBackupBytes();
    Readable ReadInto(std::string_view bytes, ASaveObject& target, std::string_view source) const;
    Readable ReadText(std::string_view text, ASaveObject& target) const;
    /// After a load that did not read the file whole: keeps it aside, and takes from the backup what it can.
    void Recover(Readable read, std::string_view stored);
    /// Reads a file that read in part once more, with the backup's values where its own did not read.
    Readable FillFromBackup(std::string_view stored);
    bool RestoreBackup();
    Ref<ASaveObject> CreateDefaultObject() const;
    void SetSaveObject(const Ref<ASaveObject>& object);
    void Erase();
    Task<> FinishAsync(bool load, ASaveObject::SavedCallback callback);

    ListenerList<> _onSaved;
    StorageOptions _options;
    std::optional<Crypt<>> _crypt;
    Ref<ASaveObject> _saveObject;
    bool _saveFileExists = false;
    bool _isFileDecrypted = false;
    bool _isLoaded = false;
    bool _disposed = false;
    bool _asyncActive = false;
    bool _holdsOnlyCopy = false;  ///< The stored data could be neither read nor copied, so it must not be overwritten.
    /// As the last load found them, for SetAside: the values of a container are read long after their file.
    std::optional<std::string> _loadedBytes;
    /// The backup that a load that read the file whole replaced: the values of a container that read in part are to be
    /// mended from the copy before, which the file that holds them has just replaced.
    std::optional<std::string> _backupAtLoad;
    bool _isBackupAtLoadKept = false;
    bool _needsRewrite = false;
    bool _replacingData = false;
};

/// Gives a kind of storage the class of its save object, and the way to open one.
template <class T, class Base>
class TypedDataStorage : public Base {
public:
    static Ref<TypedDataStorage> Open(StorageOptions options) {
        const auto storage = New<TypedDataStorage>();
        storage->Initialize(std::move(options));
        return storage;
    }

    T& Data() const { return static_cast<T&>(this->BaseSaveObject()); }
    /// The name of the alias that the kind of storage is opened through, and not this helper's.
    std::string StorageTypeName() const override { return fmt::format("{}<{}>", Base::KIND_NAME, ShortTypeName<T>()); }

protected:
    Ref<ASaveObject> CreateSaveObject() const override { return New<T>(); }
};

}  // namespace Korrin
