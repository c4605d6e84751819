/*
 * Keeps a storage's text, its backup and its damaged copy either in files or in entries of the
 * preferences. The file provider has two routes: SaveWriter, which batches writes and answers
 * reads with the newest waiting text, and a single open stream, used when KeepFileOpen is set,
 * which writes on the spot. Backups and deletions go through SaveWriter on both routes. The
 * preferences provider stores its copies under sibling keys and flushes after each change.
 */
#include "Korrin/Saving/Storage/PersistenceProviders.h"

#include <fstream>
#include <iterator>

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {

namespace {
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Replaces the last extension or adds one: with ".bkp", both "slot.json" and "slot" become
// "slot.bkp". Preference keys are treated in the same way, as if they were file names.
std::string WithExtension(const std::string& name, std::string_view extension) {
    return std::filesystem::path(name).replace_extension(extension).string();
}

void AnnounceSetAside(const IPersistenceProvider& provider, const std::string& copy) {
    Log::Warning("[{}] ({}) Making backup file ({})", provider.TypeName(), provider.FilePath(), copy);
}
}  // namespace

Ref<FileSystemPersistenceProvider> PersistenceProviderFactory::Create(std::string path) {
    return New<FileSystemPersistenceProvider>(std::move(path));
}

FileSystemPersistenceProvider::FileSystemPersistenceProvider(std::string path) : _filePath(std::move(path)) {}

FileSystemPersistenceProvider::~FileSystemPersistenceProvider() = default;

void FileSystemPersistenceProvider::SetFilePath(std::string_view path) {
    // The stream belongs to the old path; left open, it would take the next save there.
    Dispose();
    _filePath = path;
}

// Passes over the open stream and asks SaveWriter, which prefers a text still waiting for the
// disk. A leading byte order mark is cut off, so callers get the text alone.
std::optional<std::string> FileSystemPersistenceProvider::DirectLoad() {
    std::optional<std::string> text = SaveWriter::Instance().Read(_filePath);
    if (text && text->starts_with(BYTE_ORDER_MARK)) text->erase(0, BYTE_ORDER_MARK.size());
    return text;
}

std::optional<std::string> FileSystemPersistenceProvider::Load() {
    if (!KeepFileOpen) return DirectLoad();
    std::optional<std::string> text;
    if (_cachedFileStream || Files::Exists(_filePath)) {
        std::fstream& stream = CachedFileStream();
        // An earlier load or save leaves the position elsewhere, so each read starts again from
        // the front.
        stream.seekg(0);
        text.emplace(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (stream.bad()) throw Exception("Cannot read {}", _filePath);
        stream.clear();
    }
    if (text && text->starts_with(BYTE_ORDER_MARK)) text->erase(0, BYTE_ORDER_MARK.size());
    return text;
}

void FileSystemPersistenceProvider::SaveData(std::string text) {
    if (KeepFileOpen) return WriteThroughStream(text);
    SaveWriter::Instance().Write(_filePath, std::move(text));
}

// With the open stream the text is made and written on the calling thread, before this returns.
// Otherwise the function itself is handed over, so what it captures must stay valid until the
// writer calls it.
void FileSystemPersistenceProvider::SaveLater(std::function<std::string()> make) {
    if (KeepFileOpen) return WriteThroughStream(make());
    SaveWriter::Instance().Write(_filePath, std::move(make));
}

bool FileSystemPersistenceProvider::Flush() {
    // What goes through the open stream is flushed by each save.
    return KeepFileOpen || SaveWriter::Instance().Flush();
}

std::fstream& FileSystemPersistenceProvider::CachedFileStream() {
    if (_cachedFileStream) return *_cachedFileStream;
    const std::filesystem::path path(_filePath);
    if (path.has_parent_path()) Files::CreateFolder(path.parent_path());
    // Opened for reading and writing, which needs a file that exists: made empty when there is none.
    if (!Files::Exists(path)) std::ofstream(path, std::ios::binary);
    // Without truncation the old contents survive the opening, so that Load can read them through
    // this stream. Binary mode keeps line ends as they are.
    auto stream = std::make_unique<std::fstream>(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!*stream) throw Exception("Cannot open {}", _filePath);
    // Kept only once it has opened, so that a failure leaves nothing cached and the next call
    // tries again.
    return *(_cachedFileStream = std::move(stream));
}

void FileSystemPersistenceProvider::WriteThroughStream(const std::string& text) {
    std::fstream& stream = CachedFileStream();
    // Emptied first, or a shorter text would leave the end of the old one behind: 10 bytes over 25
    // would keep 15 old ones. The position does not follow the new size, so it is moved back to 0
    // as well.
    std::filesystem::resize_file(_filePath, 0);
    stream.seekp(0);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    if (!stream) {
        // A stream in a failed state refuses further writes, so it is cleared before the throw to
        // let a later save use it again.
        stream.clear();
        throw Exception("Cannot write {}", _filePath);
    }
}

void FileSystemPersistenceProvider::Dispose() {
    _cachedFileStream.reset();
}

void FileSystemPersistenceProvider::SetAside(const std::string& bytes) {
    const std::string copy = WithExtension(_filePath, ".damaged");
    // An empty copy, of a file that was empty or missing, holds no progress.
    const std::optional<std::string> kept = Files::Read(copy);
    // A copy that exists but cannot be read counts as kept. Only a missing or an empty one is
    // written.
    if (kept ? !kept->empty() : Files::Exists(copy)) return;
    AnnounceSetAside(*this, copy);
    // Written directly rather than through SaveWriter, so it does not wait for a batch to end.
    Files::Write(copy, bytes);
}

std::optional<std::string> FileSystemPersistenceProvider::LoadBackup() {
    return SaveWriter::Instance().Read(WithExtension(_filePath, ".bkp"));
}

void FileSystemPersistenceProvider::BackupData(const std::string& bytes) {
    // Text that the disk has refused so far is no copy of the file.
    if (Files::Read(_filePath) != bytes) return;
    const std::string backup = WithExtension(_filePath, ".bkp");
    // Read also sees a backup that is still waiting to be written, so the same bytes are not
    // queued twice.
    if (SaveWriter::Instance().Read(backup) != bytes) SaveWriter::Instance().Write(backup, bytes);
}

void FileSystemPersistenceProvider::DeleteData() {
    // Closed first, so that a later save opens a new file instead of writing to the deleted one.
    Dispose();
    DeleteData(_filePath);
}

void FileSystemPersistenceProvider::DeleteData(const std::string& path) {
    SaveWriter::Instance().Delete(path);
    // Or the next start would take the file for lost, and bring it back.
    SaveWriter::Instance().Delete(WithExtension(path, ".bkp"));
}

bool FileSystemPersistenceProvider::Exists(const std::string& path) {
    // This also ends the open batch and waits for the disk. A text that the disk refused still
    // counts as existing afterwards, since SaveWriter goes on holding it.
    SaveWriter::Instance().Flush();
    return SaveWriter::Instance().Exists(path);
}

std::string PlayerPrefsPersistenceProvider::KeyOf(std::string_view name) {
    return fmt::format("{}_{}", Application::ProductName(), name);
}

std::optional<std::string> PlayerPrefsPersistenceProvider::Load() {
    return Preferences::HasKey(_key) ? std::optional(Preferences::GetString(_key)) : std::nullopt;
}

void PlayerPrefsPersistenceProvider::SaveData(std::string text) {
    Preferences::SetString(_key, text);
    Flush();
}

// The preferences are saved first, so that what they give the writer is in the batch that Flush
// closes. If that save reports failure, the writer is not flushed here.
bool PlayerPrefsPersistenceProvider::Flush() {
    // The preferences are written with the other saves.
    return Preferences::Save() && SaveWriter::Instance().Flush();
}

void PlayerPrefsPersistenceProvider::SetAside(const std::string& bytes) {
    const std::string copy = WithExtension(_key, ".damaged");
    // An empty entry counts as no copy and is replaced.
    if (!Preferences::GetString(copy).empty()) return;
    AnnounceSetAside(*this, copy);
    Preferences::SetString(copy, bytes);
    Flush();
}

std::optional<std::string> PlayerPrefsPersistenceProvider::LoadBackup() {
    const std::string backup = WithExtension(_key, ".bkp");
    return Preferences::HasKey(backup) ? std::optional(Preferences::GetString(backup)) : std::nullopt;
}

void PlayerPrefsPersistenceProvider::BackupData(const std::string& bytes) {
    const std::string backup = WithExtension(_key, ".bkp");
    // A missing backup differs from an empty one, so empty bytes are still stored when there is no
    // entry yet.
    if (LoadBackup() == bytes) return;
    Preferences::SetString(backup, bytes);
    Flush();
}

void PlayerPrefsPersistenceProvider::DeleteData() {
    DeleteData(_key);
}

// Takes the full key, as KeyOf builds it; the product's name is not added here.
void PlayerPrefsPersistenceProvider::DeleteData(const std::string& key) {
    Preferences::Delete(key);
    Preferences::Delete(WithExtension(key, ".bkp"));
    Preferences::Save();
    SaveWriter::Instance().Flush();
}

bool PlayerPrefsPersistenceProvider::Exists(const std::string& key) {
    return Preferences::HasKey(key);
}

}  // namespace Korrin
