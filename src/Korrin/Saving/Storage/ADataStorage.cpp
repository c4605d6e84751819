/*
 * Keeps one save object in step with its file through a persistence provider, encrypting when a
 * password is set. Initialize comes first, since it settles the provider and the cipher that
 * reading and writing need. Load decrypts and deserializes the stored bytes, and hands a damaged
 * file to Recover, which sets it aside and turns to the backup. Save takes a snapshot of the
 * object and leaves the writing to the provider. While _holdsOnlyCopy is set, saves leave the file
 * alone; once _disposed is set, reads and saves no longer reach the provider.
 */
#include "Korrin/Saving/Storage/ADataStorage.h"

#include <algorithm>
#include <filesystem>

#include "Engine/Application/Application.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Saving/SaveHealth.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/Storage/DataStorageUtils.h"
#include "Korrin/Saving/Storage/PersistenceProviders.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {

std::string ADataStorage::GetFilePath(std::string_view id, std::string_view extension) {
    if (id.empty()) throw Exception("A save needs an id");
    return GetDirectoryPath(fmt::format("{}.{}", id, extension));
}

std::string ADataStorage::GetDirectoryPath(std::string_view subPath) {
    const std::filesystem::path path(subPath);
    const bool climbs = std::ranges::any_of(path, [](const std::filesystem::path& part) { return part == ".."; });
    // Any ".." is refused, even in "a/../b", which would stay inside. A rooted path has to be
    // refused because joining it below would replace the save directory instead of extending it.
    if (climbs || path.has_root_path() || subPath.find('\0') != std::string_view::npos) {
        throw Exception("'{}' leads out of the save folder", subPath);
    }
    return (Application::SaveDirectory() / path).lexically_normal().string();
}

bool ADataStorage::TryToMigrateFromDeviceID(std::string_view id, std::string_view oldKey, std::string_view newKey,
                                            bool forceOverride, std::string_view extension) {
    return DataStorageUtils::TryToMigrateAndSave(id, oldKey, newKey, forceOverride, extension);
}

bool ADataStorage::Exists(std::string_view id, std::string_view extension) {
    SaveWriter::Instance().Flush();
    return SaveWriter::Instance().Exists(GetFilePath(id, extension));
}

void ADataStorage::DeleteSaveFile(std::string_view id, std::string_view extension) {
    SaveWriter::Instance().Delete(GetFilePath(id, extension));
}

void ADataStorage::Initialize(StorageOptions options) {
    _options = std::move(options);
    if (!_options.Provider) {
        _options.Provider = PersistenceProviderFactory::Create(GetFilePath(SaveID(), SaveFileExtension()));
    }
    _options.Provider->SetLogInfo(LogInfo());
    // Has to precede Load, which decrypts with it. Without a password _crypt stays empty, and
    // Encrypt and Decrypt pass the text through.
    if (!_options.Password.empty()) _crypt.emplace(_options.Password, DataStorageUtils::Salt());
    if (_options.AutoLoad) {
        Load();
    } else {
        WriteDefaults();
    }
    _saveObject->OnInitialized();
}

std::string ADataStorage::LogInfo() const {
    return fmt::format("[{}] ({}) ", StorageTypeName(), SaveID());
}

bool ADataStorage::Load(bool overrideExisting) {
    const std::optional<std::string> stored = ReadStoredBytes();
    _loadedBytes = stored;
    _backupAtLoad.reset();
    _isBackupAtLoadKept = false;
    _isFileDecrypted = stored && Decrypt(*stored);
    if (!stored) {
        WriteDefaults();
        // The file is there but cannot be opened: play on with the backup, and write over neither.
        if (_holdsOnlyCopy) {
            RestoreBackup();
        } else if (ReadBackupBytes()) {
            // Only a file that has been saved has a backup, so this one has been lost. The empty copy set aside says
            // so.
            Log::Error("{}The file {} is missing beside its backup", LogInfo(), _options.Provider->FilePath());
            _loadedBytes.emplace();
            Recover(Readable::Not, "");
        }
    } else {
        if (!overrideExisting || !_saveObject) SetSaveObject(CreateDefaultObject());
        const Readable read = ReadInto(*stored, *_saveObject, "file");
        if (read == Readable::Whole) {
            // Read before BackupData replaces it, so that ReadBackup can still give the copy from
            // before this load. Only a file that read whole becomes the new backup; a damaged one
            // would push out the better copy.
            _backupAtLoad = ReadBackupBytes();
            _isBackupAtLoadKept = true;
            Guarded([&] { _options.Provider->BackupData(*stored); });
        } else {
            Recover(read, *stored);
        }
    }
    _isLoaded = true;
    OnLoaded();
    return true;
}

void ADataStorage::Recover(Readable read, std::string_view stored) {
    // Comes before RestoreBackup, which writes over the file. If setting aside fails,
    // _holdsOnlyCopy goes up and that write is skipped.
    SetAside();
    // What was read of a file that reads in part stays: some progress is better than none.
    if (read == Readable::Partly) read = FillFromBackup(stored);
    const bool restored = read == Readable::Not && RestoreBackup();
    if (read == Readable::Not && !restored) WriteDefaults();
    // A file whose gaps were all filled arrives here as Whole and has reported only Restored. One
    // that was mended but still lacks something reports LeftOut as well.
    if (read != Readable::Whole && !restored) SaveHealth::Report(SaveHealth::Problem::LeftOut);
    // A restored file has been written back already; a mended one is written as it now reads.
    _needsRewrite = !restored;
}

// Mends the text rather than the object: both copies are decrypted, merged by FillGaps, and the
// object is read again from the result. Without a backup that decrypts, or without a gap to fill,
// the object stays as the first read left it.
Readable ADataStorage::FillFromBackup(std::string_view stored) {
    const std::optional<std::string> text = Decrypt(stored);
    const std::optional<std::string> backup = ReadBackupBytes();
    const std::optional<std::string> backupText = backup ? Decrypt(*backup) : std::nullopt;
    const std::optional<std::string> filled = text && backupText ? FillGaps(*text, *backupText) : std::nullopt;
    if (!filled) return Readable::Partly;
    _saveObject->WriteDefaults();
    const Readable read = ReadText(*filled, *_saveObject);
    // The mended text did not read at all, so the object goes back to what the damaged file alone
    // gives.
    if (read == Readable::Not) {
        _saveObject->WriteDefaults();
        return ReadText(*text, *_saveObject);
    }
    Log::Warning("{}Took what could not be read from the backup", LogInfo());
    SaveHealth::Report(SaveHealth::Problem::Restored);
    return read;
}

std::optional<std::string> ADataStorage::ReadStoredBytes() {
    std::optional<std::string> stored;
    // A provider that fails is told apart from one that finds no file. Both return nothing, but
    // after a failure the data may still be there, so the flag keeps later saves from replacing
    // it.
    _holdsOnlyCopy = !_disposed && !Guarded([&] { stored = _options.Provider->Load(); });
    _saveFileExists = stored || _holdsOnlyCopy;
    if (_holdsOnlyCopy) Log::Error("{}Nothing will be saved over the unreadable data", LogInfo());
    return stored;
}

std::optional<std::string> ADataStorage::ReadBackupBytes() {
    // The flag decides, not the optional, so that "there was no backup" is remembered too and the
    // backup made by the load itself is not returned instead.
    if (_isBackupAtLoadKept) return _backupAtLoad;
    std::optional<std::string> bytes;
    if (!_disposed) Guarded([&] { bytes = _options.Provider->LoadBackup(); });
    return bytes;
}

Readable ADataStorage::ReadInto(std::string_view bytes, ASaveObject& target, std::string_view source) const {
    // Every file that the game writes holds something, even for an object with nothing in it.
    if (bytes.empty()) {
        Log::Error("{}Found {} {} empty", LogInfo(), source, _options.Provider->FilePath());
        return Readable::Not;
    }
    // Measured on the stored bytes, before decrypting or parsing them. A file of exactly 8,388,608
    // bytes is still read.
    if (bytes.size() > SaveLimits::MAX_FILE_BYTES) {
        Log::Error("{}{} {} has {} bytes, more than the {} that a save may have, and is not read", LogInfo(), source,
                   _options.Provider->FilePath(), bytes.size(), SaveLimits::MAX_FILE_BYTES);
        return Readable::Not;
    }
    const std::optional<std::string> text = Decrypt(bytes);
    if (!text) {
        Log::Error("{}Unable to Decrypt {} {}", LogInfo(), source, _options.Provider->FilePath());
        return Readable::Not;
    }
    return ReadText(*text, target);
}

Readable ADataStorage::ReadText(std::string_view text, ASaveObject& target) const {
    // Leaves the target as it was and counts as whole, so ParseData accepts an empty text, whereas
    // ReplaceData turns it away beforehand.
    if (text.empty()) return Readable::Whole;
    try {
        return DeserializeObject(text, target) ? Readable::Whole : Readable::Partly;
    } catch (const std::exception& error) {
        Log::Error("{}Failed to deserialize following JSON string when loading '{}' (exception below): {}", LogInfo(),
                   SaveID(), text);
        Log::WriteException(std::current_exception(), this);
        return Readable::Not;
    }
}

bool ADataStorage::RestoreBackup() {
    const std::optional<std::string> bytes = ReadBackupBytes();
    if (!bytes) return false;
    _saveObject->WriteDefaults();
    if (ReadInto(*bytes, *_saveObject, "the backup of file") == Readable::Not) return false;
    Log::Warning("{}Restored from the backup", LogInfo());
    SaveHealth::Report(SaveHealth::Problem::Restored);
    _saveFileExists = true;
    // The file is whole again, so that the next start reads it, and refreshes the backup from it.
    if (!_holdsOnlyCopy) _options.Provider->SaveData(*bytes);
    return true;
}

// Reads into an object of its own and leaves the live one alone. A backup that reads only in part
// is still returned; null means none, or none that reads.
Ref<ASaveObject> ADataStorage::ReadBackup() {
    const std::optional<std::string> bytes = ReadBackupBytes();
    if (!bytes) return nullptr;
    const Ref<ASaveObject> backup = CreateDefaultObject();
    return ReadInto(*bytes, *backup, "the backup of file") == Readable::Not ? nullptr : backup;
}

std::optional<std::string> ADataStorage::DirectLoad() {
    const std::optional<std::string> stored = _disposed ? std::nullopt : _options.Provider->DirectLoad();
    return stored ? Decrypt(*stored) : std::nullopt;
}

std::optional<std::string> ADataStorage::PreloadStringValue(std::string_view propertyName) {
    const std::optional<std::string> stored = ReadStoredBytes();
    if (!stored) return std::nullopt;
    const std::optional<std::string> text = Decrypt(*stored);
    if (!text) {
        // As a load would: the file is kept aside before anything may overwrite it.
        Log::Error("{}Unable to Decrypt file {}", LogInfo(), _options.Provider->FilePath());
        _loadedBytes = stored;
        SetAside();
        return std::nullopt;
    }
    return PreloadStringValue(*text, propertyName);
}

bool ADataStorage::ParseData(std::string_view text, bool overrideExisting) {
    // Text from outside replaces the object, so it is taken only whole.
    const Ref<ASaveObject> trial = CreateDefaultObject();
    // The trial shows that the text reads whole before the live object is touched, so a refused
    // text changes nothing.
    if (ReadText(text, *trial) != Readable::Whole) return false;
    if (overrideExisting) return ReadText(text, *_saveObject) == Readable::Whole;
    SetSaveObject(trial);
    return true;
}

bool ADataStorage::ReplaceData(std::string_view text) {
    if (text.empty()) return false;
    // The earlier value is put back, not false, so that a nested call does not end the outer
    // replacement; the ScopeExit covers the early returns and exceptions.
    const bool wasReplacing = std::exchange(_replacingData, true);
    const ScopeExit restore([&] { _replacingData = wasReplacing; });
    const Ref<ASaveObject> trial = CreateDefaultObject();
    if (ReadText(text, *trial) != Readable::Whole) return false;
    if (!_saveObject) SetSaveObject(CreateSaveObject());
    _saveObject->WriteDefaults();
    return ReadText(text, *_saveObject) == Readable::Whole;
}

bool ADataStorage::Save() {
    if (_disposed) return false;
    std::function<std::string()> text = SnapshotObject();
    if (!_holdsOnlyCopy) {
        // The lambda owns the snapshot and a copy of the cipher, so it needs nothing from this
        // storage when the provider runs it. Encryption is put off until then.
        _options.Provider->SaveLater(
            [text = std::move(text), crypt = _crypt] { return crypt ? crypt->Encrypt(text()) : text(); });
    }
    // Runs even when _holdsOnlyCopy has held the write back; only _onSaved and the returned value
    // tell whether the provider got the data.
    OnWritten();
    if (!_holdsOnlyCopy) _onSaved();
    return !_holdsOnlyCopy;
}

std::function<std::string()> ADataStorage::SnapshotObject() const {
    // The capture serializes at once, so changes made to the object after this call do not reach
    // the text.
    return [text = SerializeObject(false)] { return text; };
}

void ADataStorage::SaveData(std::string_view text) {
    if (_disposed) return;
    if (!_holdsOnlyCopy) _options.Provider->SaveData(Encrypt(text));
    OnWritten();
    if (!_holdsOnlyCopy) _onSaved();
}

bool ADataStorage::Flush() {
    return _options.Provider->Flush();
}

// A copy that cannot be set aside leaves the file as the only one, which blocks saves until Erase
// or the next successful read of the file lowers the flag.
void ADataStorage::SetAside() {
    if (_loadedBytes && !Guarded([&] { _options.Provider->SetAside(*_loadedBytes); })) _holdsOnlyCopy = true;
}

bool ADataStorage::SaveAsync(const ASaveObject::SavedCallback& callback) {
    if (_asyncActive) {
        Log::Warning("{}Calling SaveAsync while another async save is running! - Returning false without action",
                     LogInfo());
        return false;
    }
    if (!Save()) return false;
    FinishAsync(false, callback);
    return true;
}

bool ADataStorage::LoadAsync(const ASaveObject::SavedCallback& callback) {
    if (_asyncActive) {
        Log::Warning("{}Calling LoadAsync while another async load is running! - Returning false without action",
                     LogInfo());
        return false;
    }
    FinishAsync(true, callback);
    return true;
}

// The callback is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first co_await.
Task<> ADataStorage::FinishAsync(bool load, ASaveObject::SavedCallback callback) {
    {
        // The inner scope ends before the callback is called, so that the callback may start
        // another async save or load.
        _asyncActive = true;
        const ScopeExit done([this] { _asyncActive = false; });
        co_await NextFrame();
        // Waiting here, and not for however many frames the disk takes, keeps a run repeatable.
        Flush();
        if (load && !_disposed) Load();
    }
    callback(*_saveObject);
}

void ADataStorage::WriteDefaults() {
    if (!_saveObject) SetSaveObject(CreateSaveObject());
    _saveObject->WriteDefaults();
}

void ADataStorage::Erase() {
    OnErasing();
    // The old data is being given up, so nothing is left to protect; with the flag still up, the
    // Save in Clear would write nothing.
    _holdsOnlyCopy = false;
    _isLoaded = true;
    WriteDefaults();
}

// Leaves a file holding the defaults and waits for it to be written, whereas DeleteData removes
// the file and does not save.
void ADataStorage::Clear() {
    Erase();
    Save();
    Flush();
}

void ADataStorage::DeleteData() {
    if (_disposed) return;
    _options.Provider->DeleteData();
    _saveFileExists = false;
    Erase();
}

ADataStorage::~ADataStorage() {
    // What derives from it is gone by now.
    ADataStorage::Dispose(false);
}

void ADataStorage::Dispose(bool disposing) {
    if (std::exchange(_disposed, true)) return;
    _isLoaded = false;
    // The destructor passes false, so the object's listeners and OnDisposed are left alone when
    // the derived parts no longer exist.
    if (disposing && _saveObject) OnSaveObjectDisposed(*_saveObject);
    if (_options.Provider) _options.Provider->Dispose();
    // The list is moved out before it is called, so a listener that changes OnDisposed does not
    // disturb the run.
    if (disposing) std::exchange(OnDisposed, {})(*this);
}

std::string ADataStorage::Encrypt(std::string_view text) const {
    return _crypt ? _crypt->Encrypt(text) : std::string(text);
}

std::optional<std::string> ADataStorage::Decrypt(std::string_view text) const {
    return _crypt ? _crypt->Decrypt(text) : std::string(text);
}

Ref<ASaveObject> ADataStorage::CreateDefaultObject() const {
    const Ref<ASaveObject> object = CreateSaveObject();
    object->WriteDefaults();
    return object;
}

void ADataStorage::SetSaveObject(const Ref<ASaveObject>& object) {
    // Unhooks the old object first, so that a save asked of a replaced object no longer writes
    // this storage.
    if (_saveObject) OnSaveObjectDisposed(*_saveObject);
    _saveObject = object;
    OnSaveObjectCreated(*object);
}

void ADataStorage::OnSaveObjectCreated(ASaveObject& object) {
    object.AddSaveListener({this, &ADataStorage::Save});
    object.AddAsyncSaveListener({this, &ADataStorage::SaveAsync});
}

// Has to name the same pairs as OnSaveObjectCreated, or the object would keep calling a storage
// that has let go of it.
void ADataStorage::OnSaveObjectDisposed(ASaveObject& object) {
    object.RemoveSaveListener({this, &ADataStorage::Save});
    object.RemoveAsyncSaveListener({this, &ADataStorage::SaveAsync});
}

}  // namespace Korrin
