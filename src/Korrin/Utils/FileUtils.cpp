/*
 * Turns byte counts into short texts and converts paths between their absolute form and the form
 * that begins with the content folder's name.
 */
#include "Korrin/Utils/FileUtils.h"

#include <filesystem>

#include "Engine/Assets/Assets.h"
#include "Engine/Format/Format.h"
#include "Engine/Format/Strings.h"

namespace Korrin {

std::string FileUtils::GetReadableBytesSize(int64_t bytes) {
    constexpr const char* UNITS[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    const char* sign = bytes < 0 ? "-" : "";
    // The sign is removed in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart.
    uint64_t size = bytes < 0 ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    if (size < 1024) return fmt::format("{}{} B", sign, size);
    size_t unit = 0;
    // Stops one step early, while the size is still in 1024ths of the unit, so the division below
    // keeps a fraction. 1572864 bytes shift once to 1536 with unit 1, which gives "1.5 MB".
    for (; size >= 1024 * 1024; size >>= 10) ++unit;
    return sign + FormatNumber(static_cast<double>(size) / 1024, "0.### ") + UNITS[unit];
}

namespace PathUtility {

std::string GetAbsolutePath(std::string_view projectPath) {
    const std::string content = Assets::Directory().generic_string();
    // Keeps the slash before the content folder's name, since the project path brings that name
    // itself: "/work/Content" and "Content/a.png" give "/work/Content/a.png".
    return content.substr(0, content.rfind('/') + 1).append(projectPath);
}

std::string GetProjectRelativePath(std::string_view absolutePath) {
    const std::string content = Assets::Directory().generic_string();
    // A run whose content is not read from a folder has no path inside it.
    if (content.empty() || !(ConvertPathSeparator(absolutePath) + "/").starts_with(content + "/")) return "";
    // Changing separators keeps the length, so the cut fits the path as it was given. The slash
    // added to both sides above keeps "/work/ContentOld" out of "/work/Content" and lets the
    // folder itself through.
    return Assets::Directory().filename().string().append(absolutePath.substr(content.size()));
}

std::string GetFullPathWithoutExtension(std::string_view path) {
    // Only the last extension goes: "a/b.tar.gz" becomes "a/b.tar".
    return std::filesystem::path(path).replace_extension().string();
}

std::string ConvertPathSeparator(std::string_view path) {
    return Strings::Replace(path, "\\", "/");
}

}  // namespace PathUtility

}  // namespace Korrin
