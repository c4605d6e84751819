#include "Korrin/Utils/Helpers/FileHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Prelude.h"

namespace Korrin::FileHelper {

namespace {

std::string Decode(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE")) return std::string(bytes);

    std::u16string units;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<uint8_t>(bytes[at]), second = static_cast<uint8_t>(bytes[at + 1]);
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return Strings::FromUtf16(units);
}

std::string FullPath(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal();
}

}  // namespace

std::optional<std::string> LoadData(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    const auto bytes = Files::Read(path);
    if (!bytes) throw Exception("Cannot read {}", path.string());
    return Decode(*bytes);
}

void SaveData(const std::filesystem::path& path, std::string_view data) {
    Files::Write(path, data);
}

std::error_code IsFileLocked(const std::filesystem::path& filepath) {
    const std::error_code error = Files::ProbeExclusiveRead(filepath);
    const bool folderExists = Files::Exists(std::filesystem::absolute(filepath).parent_path());
    if (error == std::errc::permission_denied) Debug::LogError("Unauthorized file access!");
    if (error == std::errc::no_such_file_or_directory && folderExists) {
        Debug::LogErrorFormat("File not found! Filepath: {}", filepath.string());
    }
    return error;
}

bool ArePathsEqual(const std::filesystem::path& path1, const std::filesystem::path& path2) {
    return Strings::EqualsIgnoreCase(FullPath(path1), FullPath(path2));
}

}  // namespace Korrin::FileHelper
