#include "Engine/Storage/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Engine::Files {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, const Path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

/// An open file or folder. The standard streams cannot flush to the disk itself.
class Descriptor {
public:
    Descriptor(const Path& path, int flags) : _path(path), _handle(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_handle >= 0) close(_handle);
    }

    std::optional<std::string> ReadAll() const {
        if (_handle < 0) return std::nullopt;
        std::string bytes;
        char buffer[16 * 1024];
        while (const ssize_t count = read(_handle, buffer, sizeof buffer)) {
            if (count > 0) bytes.append(buffer, static_cast<size_t>(count));
            if (count < 0 && errno != EINTR) return std::nullopt;
        }
        return bytes;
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

}  // namespace

bool Exists(const Path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::optional<std::string> Read(const Path& path) {
    return Descriptor(path, O_RDONLY).ReadAll();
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
    const Path folder = MakeParent(path);
    // Named after the thread, so that two writers of one file never share a draft.
    const Path draft = fmt::format("{}.{}{}", path.native(), gettid(), DRAFT_EXTENSION);
    try {
        const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC);
        file.WriteAll(bytes);
        if (!file.Sync()) Fail("Cannot flush", draft);
        fs::rename(draft, path);
    } catch (...) {
        unlink(draft.c_str());
        throw;
    }
    // Makes the new name last. Not every file system can, and the file is whole either way.
    Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

void DeleteDrafts(const Path& folder) {
    std::error_code ignored;
    for (const Path& file : List(folder, DRAFT_EXTENSION)) {
        if (IsDraft(file)) fs::remove(file, ignored);
    }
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
