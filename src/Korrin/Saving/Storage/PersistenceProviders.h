#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "Korrin/Prelude.h"

namespace Korrin {

/// Where a storage keeps its text.
class IPersistenceProvider : public virtual Object {
public:
    virtual const std::string& FilePath() const = 0;
    virtual void SetFilePath(std::string_view path) = 0;
    /// The log header of its storage. The providers here begin their lines with their own, so this changes nothing.
    virtual void SetLogInfo(std::string_view logInfo) {}
    /// Nothing when nothing is stored. Throws when something is and cannot be read.
    virtual std::optional<std::string> Load() = 0;
    /// The same, read from where it is kept even while the provider holds it open.
    virtual std::optional<std::string> DirectLoad() { return Load(); }
    /// May return before the text is on the disk.
    virtual void SaveData(std::string text) = 0;
    /// The same, for a text that is made once it is needed: off the main thread where the provider can, at once here.
    virtual void SaveLater(std::function<std::string()> make) { SaveData(make()); }
    /// Waits for the disk; false when it refused.
    virtual bool Flush() = 0;
    /// Keeps what was loaded, and some of which could not be read, as ".damaged" for somebody to look at. The first
    /// copy is never replaced, unless it is empty: it is the one that holds the progress.
    virtual void SetAside(const std::string& bytes) = 0;
    /// The backup, ".bkp": what last read whole. Nothing when there is none; throws when it cannot be read.
    virtual std::optional<std::string> LoadBackup() = 0;
    /// Replaces the backup, unless it holds these bytes already.
    virtual void BackupData(const std::string& bytes) = 0;
    /// And the backup.
    virtual void DeleteData() = 0;
    /// Lets go of whatever it holds open. Its storage calls this once, when it is disposed.
    virtual void Dispose() {}
};

/// A file, written by the SaveWriter; or, with KeepFileOpen, through one stream that stays open, each save writing the
/// file over in place and at once.
class FileSystemPersistenceProvider final : public IPersistenceProvider {
public:
    /// The file at that path, and its backup, for whatever storage keeps them.
    static void DeleteData(const std::string& path);
    static bool Exists(const std::string& path);

    explicit FileSystemPersistenceProvider(std::string path);
    ~FileSystemPersistenceProvider() override;

    const std::string& FilePath() const override { return _filePath; }
    /// Closes what is open on the file before.
    void SetFilePath(std::string_view path) override;
    std::optional<std::string> Load() override;
    std::optional<std::string> DirectLoad() override;
    void SaveData(std::string text) override;
    void SaveLater(std::function<std::string()> make) override;
    bool Flush() override;
    void SetAside(const std::string& bytes) override;
    std::optional<std::string> LoadBackup() override;
    void BackupData(const std::string& bytes) override;
    void DeleteData() override;
    void Dispose() override;

    /// Set before the first load or save. The game's storages leave it off: their writes go through the SaveWriter,
    /// which keeps the files of a frame together.
    bool KeepFileOpen = false;

private:
    std::fstream& CachedFileStream();
    void WriteThroughStream(const std::string& text);

    std::unique_ptr<std::fstream> _cachedFileStream;
    std::string _filePath;
};

/// An entry of the preferences.
class PlayerPrefsPersistenceProvider final : public IPersistenceProvider {
public:
    /// The key of a name: the product's name, "_" and the name.
    static std::string KeyOf(std::string_view name);
    /// The entry of that key, and its backup.
    static void DeleteData(const std::string& key);
    static bool Exists(const std::string& key);

    explicit PlayerPrefsPersistenceProvider(std::string key) : _key(std::move(key)) {}

    const std::string& FilePath() const override { return _key; }
    void SetFilePath(std::string_view path) override { _key = KeyOf(path); }
    std::optional<std::string> Load() override;
    void SaveData(std::string text) override;
    bool Flush() override;
    void SetAside(const std::string& bytes) override;
    std::optional<std::string> LoadBackup() override;
    void BackupData(const std::string& bytes) override;
    void DeleteData() override;

private:
    std::string _key;
};

/// How a storage that is given no provider keeps its text.
struct PersistenceProviderFactory {
    /// A file of its own, written through the SaveWriter.
    static Ref<FileSystemPersistenceProvider> Create(std::string path);
};

}  // namespace Korrin
