#pragma once

#include <filesystem>
#include <optional>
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
/// Why the file cannot be opened and locked just now; no error when it can.
std::error_code ProbeExclusiveRead(const Path& path);
/// The files of a folder, sorted; none when it is missing. `extension` includes its dot.
std::vector<Path> List(const Path& folder, std::string_view extension = {});
std::vector<Path> ListRecursive(const Path& folder, std::string_view extension = {});
/// As a developer would type it in the folder where the program was started: relative when the file is below it.
std::string DisplayName(const Path& file);

/// Atomic: after a crash or a power cut the file holds either all of the old bytes or all of the new.
void Write(const Path& path, std::string_view bytes);
/// Removes the drafts that writes cut short by a crash left in the folder. Nothing may be writing there meanwhile.
void DeleteDrafts(const Path& folder);
void Append(const Path& path, std::string_view bytes);
/// Replaces `to` atomically.
void Copy(const Path& from, const Path& to);
void Move(const Path& from, const Path& to);
/// Removes a file, or a folder with all it holds. False when there was nothing.
bool Delete(const Path& path);
void CreateFolder(const Path& folder);

}  // namespace Engine::Files
