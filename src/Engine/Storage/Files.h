#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// Whole-file operations, callable from any thread. Those that change something make the folders they need, and
/// throw std::filesystem::filesystem_error when they fail.
namespace Engine::Files {

using Path = std::filesystem::path;

bool Exists(const Path& path);
/// The file's bytes; nothing when it is missing or cannot be read.
std::optional<std::string> Read(const Path& path);
/// Its first `count` bytes, or all of it when it is shorter, and its length; nothing when it cannot be read.
struct FileStart {
    std::string Bytes;
    size_t Length = 0;
};
std::optional<FileStart> ReadStart(const Path& path, size_t count);
/// Why the file cannot be opened and locked just now; no error when it can.
std::error_code ProbeExclusiveRead(const Path& path);
/// The files of a folder, sorted; none when it is missing. `extension` includes its dot.
std::vector<Path> List(const Path& folder, std::string_view extension = {});
std::vector<Path> ListRecursive(const Path& folder, std::string_view extension = {});
/// As a developer would type it in the folder where the program was started: relative when the file is below it.
std::string DisplayName(const Path& file);

/// Atomic: after a crash or a power cut the file holds either all of the old bytes or all of the new.
void Write(const Path& path, std::string_view bytes);
/// As Write, readable and writable by the owner alone (0600) from its first byte on: for secrets such as a session.
void WritePrivate(const Path& path, std::string_view bytes);

/// A file's new bytes, for WriteTogether.
struct NewFile {
    Path File;
    std::string_view Bytes;
};
/// The journal that a WriteTogether keeps in the folder while it replaces the files.
inline constexpr std::string_view JOURNAL_NAME = "writes.journal";
/// Atomic as a whole, for files of one folder: after a crash or a power cut, once FinishInterruptedWrites has seen the
/// folder, they hold all of their old bytes or all of the new. Each new file is written beside its old one as a draft;
/// then the journal names the drafts, and from then on the files are replaced. A failure before that leaves the old
/// files; one after it leaves the journal, and the next WriteTogether in the folder or FinishInterruptedWrites
/// completes the replacing.
void WriteTogether(const Path& folder, std::span<const NewFile> files);
/// Completes a WriteTogether that a crash cut short once its journal was whole, discards one cut short before, and
/// removes every draft of a write cut short. Nothing may be writing in the folder meanwhile.
void FinishInterruptedWrites(const Path& folder);
/// For tests of a crash: called after each step of a WriteTogether that a crash could follow, on the writing thread.
void SetCrashPointForTests(void (*afterEachStep)());

void Append(const Path& path, std::string_view bytes);
/// Replaces `to` atomically.
void Copy(const Path& from, const Path& to);
void Move(const Path& from, const Path& to);
/// Removes a file, or a folder with all it holds. False when there was nothing.
bool Delete(const Path& path);
void CreateFolder(const Path& folder);

}  // namespace Engine::Files
