#include "Engine/Storage/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

namespace Engine::Files {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, const Path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

/// An open file or folder. The standard streams cannot flush to the disk itself.
class Descriptor {
public:
    Descriptor(const Path& path, int flags, mode_t mode = 0644)
        : _path(path), _handle(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_handle >= 0) close(_handle);
    }

    std::optional<std::string> ReadAll() const {
        if (_handle < 0) return std::nullopt;
        // Growing by appending would reserve up to twice the file, and copy it on the way: 17 MB for a piece of music.
        std::string bytes;
        struct stat status{};
        if (fstat(_handle, &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(static_cast<size_t>(status.st_size));
        char buffer[16 * 1024];
        while (const ssize_t count = read(_handle, buffer, sizeof buffer)) {
            if (count > 0) bytes.append(buffer, static_cast<size_t>(count));
            if (count < 0 && errno != EINTR) return std::nullopt;
        }
        return bytes;
    }

    std::optional<FileStart> ReadStart(size_t count) const {
        struct stat status{};
        if (_handle < 0 || fstat(_handle, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
        FileStart start{std::string(std::min(count, static_cast<size_t>(status.st_size)), '\0'),
                        static_cast<size_t>(status.st_size)};
        for (size_t done = 0; done < start.Bytes.size();) {
            const ssize_t read =
                pread(_handle, start.Bytes.data() + done, start.Bytes.size() - done, static_cast<off_t>(done));
            if (read == 0) start.Bytes.resize(done);
            if (read > 0) done += static_cast<size_t>(read);
            if (read < 0 && errno != EINTR) return std::nullopt;
        }
        return start;
    }

    void WriteAll(std::string_view bytes) const {
        if (_handle < 0) Fail("Cannot open", _path);
        while (!bytes.empty()) {
            const ssize_t count = write(_handle, bytes.data(), bytes.size());
            if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
            if (count < 0 && errno != EINTR) Fail("Cannot write", _path);
        }
    }

    bool TryLock() const { return _handle >= 0 && flock(_handle, LOCK_EX | LOCK_NB) == 0; }
    bool Sync() const { return fsync(_handle) == 0; }

private:
    Path _path;
    int _handle;
};

constexpr std::string_view DRAFT_EXTENSION = ".tmp";

/// `<file>.<thread>.tmp`
bool IsDraft(const Path& path) {
    if (path.extension() != DRAFT_EXTENSION) return false;
    const std::string thread = path.stem().extension().string();
    return thread.size() > 1 && std::ranges::all_of(thread.substr(1), [](char c) { return c >= '0' && c <= '9'; });
}

/// Named after the thread, so that two writers of one file never share a draft.
Path DraftOf(const Path& path) {
    return fmt::format("{}.{}{}", path.native(), gettid(), DRAFT_EXTENSION);
}

std::atomic<void (*)()> crashPoint = nullptr;

void CrashPoint() {
    if (const auto hook = crashPoint.load()) hook();
}

void WriteSynced(const Path& path, std::string_view bytes, mode_t mode = 0644) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
    file.WriteAll(bytes);
    if (!file.Sync()) Fail("Cannot flush", path);
}

/// Makes the names in the folder last. Not every file system can, and each file is whole either way.
void SyncFolder(const Path& folder) {
    Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

// The journal: its first line, a draft's name a line, and a last line with their count and a checksum of all before
// it, so that one cut short or damaged is known as such.
constexpr std::string_view JOURNAL_HEADER = "drafts to rename\n";
constexpr std::string_view JOURNAL_END = "end ";

uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

std::string JournalOf(const std::vector<Path>& drafts) {
    std::string text(JOURNAL_HEADER);
    for (const Path& draft : drafts) text.append(draft.filename().native()).push_back('\n');
    return text + fmt::format("{}{} {:016x}\n", JOURNAL_END, drafts.size(), Checksum(text));
}

/// The drafts that a whole journal names; nothing for one that is not whole, or that names anything but drafts of
/// this folder.
std::optional<std::vector<std::string>> ParseJournal(std::string_view text) {
    if (!text.starts_with(JOURNAL_HEADER) || !text.ends_with('\n')) return std::nullopt;
    const size_t endLine = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view body = text.substr(0, endLine), last = text.substr(endLine);
    std::vector<std::string> drafts;
    for (size_t at = JOURNAL_HEADER.size(); at < body.size();) {
        const size_t next = body.find('\n', at);
        drafts.emplace_back(body.substr(at, next - at));
        at = next + 1;
    }
    if (last != fmt::format("{}{} {:016x}\n", JOURNAL_END, drafts.size(), Checksum(body))) return std::nullopt;
    const auto isOwnDraft = [](const std::string& name) { return Path(name).filename() == name && IsDraft(name); };
    if (!std::ranges::all_of(drafts, isOwnDraft)) return std::nullopt;
    return drafts;
}

/// Renames what the folder's journal names, if it is whole, and removes it.
void FinishJournal(const Path& folder) {
    const Path journal = folder / JOURNAL_NAME;
    const std::optional<std::string> text = Read(journal);
    if (!text) return;
    if (const auto drafts = ParseJournal(*text)) {
        for (const std::string& name : *drafts) {
            // A draft that is gone has been renamed already: a journal is written only once all of them are safe.
            if (const Path draft = folder / name; Exists(draft)) fs::rename(draft, folder / Path(name).stem().stem());
        }
        SyncFolder(folder);
    }
    fs::remove(journal);
}

void DeleteDrafts(const Path& folder) {
    std::error_code ignored;
    for (const Path& file : List(folder, DRAFT_EXTENSION)) {
        if (IsDraft(file)) fs::remove(file, ignored);
    }
}

Path MakeParent(const Path& path) {
    const Path parent = path.has_parent_path() ? path.parent_path() : ".";
    CreateFolder(parent);
    return parent;
}

template <class Iterator>
std::vector<Path> Collect(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    std::error_code error, ignored;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error))
        if (entry->is_regular_file(ignored) && entry->path().native().ends_with(extension))
            files.push_back(entry->path());
    std::ranges::sort(files);
    return files;
}

void WriteWithMode(const Path& path, std::string_view bytes, mode_t mode) {
    const Path folder = MakeParent(path);
    const Path draft = DraftOf(path);
    try {
        // A draft left by a crash may have been made with another mode, and open keeps an existing file's.
        unlink(draft.c_str());
        WriteSynced(draft, bytes, mode);
        fs::rename(draft, path);
    } catch (...) {
        unlink(draft.c_str());
        throw;
    }
    SyncFolder(folder);
}

}  // namespace

bool Exists(const Path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::optional<std::string> Read(const Path& path) {
    return Descriptor(path, O_RDONLY).ReadAll();
}

std::optional<FileStart> ReadStart(const Path& path, size_t count) {
    return Descriptor(path, O_RDONLY).ReadStart(count);
}

std::error_code ProbeExclusiveRead(const Path& path) {
    const Descriptor file(path, O_RDONLY);
    return file.TryLock() ? std::error_code() : std::error_code(errno, std::generic_category());
}

std::vector<Path> List(const Path& folder, std::string_view extension) {
    return Collect<fs::directory_iterator>(folder, extension);
}

std::vector<Path> ListRecursive(const Path& folder, std::string_view extension) {
    return Collect<fs::recursive_directory_iterator>(folder, extension);
}

std::string DisplayName(const Path& file) {
    const std::string relative = file.lexically_relative(fs::current_path()).generic_string();
    return relative.empty() || relative.starts_with("..") ? file.generic_string() : relative;
}

void Write(const Path& path, std::string_view bytes) {
    WriteWithMode(path, bytes, 0644);
}

void WritePrivate(const Path& path, std::string_view bytes) {
    WriteWithMode(path, bytes, 0600);
}

void WriteTogether(const Path& folder, std::span<const NewFile> files) {
    CreateFolder(folder);
    // An earlier group that failed while renaming is complete in its drafts, and goes first.
    FinishJournal(folder);
    if (files.size() == 1) return Write(files.front().File, files.front().Bytes);

    const Path journal = folder / JOURNAL_NAME;
    std::vector<Path> drafts;
    try {
        for (const NewFile& file : files) {
            if (file.File.parent_path() != folder || file.File.filename().native().find('\n') != std::string::npos) {
                throw fs::filesystem_error("Cannot write together with the files of", folder, file.File,
                                           std::make_error_code(std::errc::invalid_argument));
            }
            // Found now, for once the journal is whole nothing may stop the renames.
            if (std::error_code ignored; fs::is_directory(file.File, ignored)) {
                throw fs::filesystem_error("Cannot replace", file.File,
                                           std::make_error_code(std::errc::is_a_directory));
            }
            drafts.push_back(DraftOf(file.File));
            WriteSynced(drafts.back(), file.Bytes);
            CrashPoint();
        }
        WriteSynced(journal, JournalOf(drafts));
        SyncFolder(folder);
        CrashPoint();
    } catch (...) {
        for (const Path& draft : drafts) unlink(draft.c_str());
        unlink(journal.c_str());
        throw;
    }
    for (size_t i = 0; i < drafts.size(); ++i) {
        fs::rename(drafts[i], files[i].File);
        CrashPoint();
    }
    SyncFolder(folder);
    fs::remove(journal);
}

void FinishInterruptedWrites(const Path& folder) {
    FinishJournal(folder);
    DeleteDrafts(folder);
}

void SetCrashPointForTests(void (*afterEachStep)()) {
    crashPoint = afterEachStep;
}

void Append(const Path& path, std::string_view bytes) {
    MakeParent(path);
    Descriptor(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void Copy(const Path& from, const Path& to) {
    const auto bytes = Read(from);
    if (!bytes) Fail("Cannot read", from);
    Write(to, *bytes);
}

void Move(const Path& from, const Path& to) {
    MakeParent(to);
    fs::rename(from, to);
}

bool Delete(const Path& path) {
    return fs::remove_all(path) > 0;
}

void CreateFolder(const Path& folder) {
    fs::create_directories(folder);
}

}  // namespace Engine::Files
