#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

/// Whole text files. Failures to read or write throw.
namespace Korrin::inline Utils::inline Helpers::FileHelper {

/// The text as UTF-8, whichever of UTF-8 and UTF-16 a byte-order mark names; nothing when there is no such file.
std::optional<std::string> LoadData(const std::filesystem::path& path);
/// Makes the folders it needs.
void SaveData(const std::filesystem::path& path, std::string_view data);
/// Why the file cannot be had for exclusive reading; no error when it can.
std::error_code IsFileLocked(const std::filesystem::path& filepath);
/// Ignores case, and does not follow links.
bool ArePathsEqual(const std::filesystem::path& path1, const std::filesystem::path& path2);

}  // namespace Korrin::inline Utils::inline Helpers::FileHelper
