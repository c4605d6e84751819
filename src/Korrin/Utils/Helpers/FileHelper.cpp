/*
 * Loads whole files as UTF-8 text, saves text, probes locks and compares paths. A load passes the
 * raw bytes to a decoder that chooses by the leading byte-order mark, and wider encodings go
 * through UTF-16 on the way to UTF-8. Saving hands the bytes on as given, so a UTF-16 file that is
 * loaded and saved again is written as UTF-8 without its mark.
 */
#include "Korrin/Utils/Helpers/FileHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline Helpers::FileHelper {

namespace {

// Puts the most significant byte first into the unit: little-endian bytes 41 00 are read from the
// back and give 0x0041. The caller must make sure that `width` bytes remain at `at`.
uint32_t UnitAt(std::string_view bytes, size_t at, size_t width, bool bigEndian) {
    uint32_t unit = 0;
    for (size_t index = 0; index < width; ++index) {
        const auto byte = static_cast<uint8_t>(bytes[at + (bigEndian ? index : width - 1 - index)]);
        unit = unit << 8 | byte;
    }
    return unit;
}

/// Text in UTF-16 or UTF-32 after its byte-order mark, of `width` bytes a unit.
std::string DecodeUnits(std::string_view bytes, size_t width, bool bigEndian) {
    std::u16string units;
    // The mark is one unit wide in both encodings, so the text starts at `width`. Stray bytes at
    // the end that do not fill a unit are dropped.
    for (size_t at = width; at + width <= bytes.size(); at += width) {
        uint32_t unit = UnitAt(bytes, at, width, bigEndian);
        // Two-byte units are UTF-16 already, so surrogate pairs pass through untouched.
        if (width == 2 || unit < 0x10000) {
            units += static_cast<char16_t>(unit > 0x10FFFF ? 0xFFFD : unit);
            continue;
        }
        if (unit > 0x10FFFF) unit = 0xFFFD;
        // A code point from 0x10000 to 0x10FFFF becomes a surrogate pair: 0x1F600 leaves 0xF600,
        // whose upper bits give 0xD83D and whose lower ten give 0xDE00.
        unit -= 0x10000;
        units += static_cast<char16_t>(0xD800 | unit >> 10);
        units += static_cast<char16_t>(0xDC00 | (unit & 0x3FF));
    }
    return Strings::FromUtf16(units);
}

std::string Decode(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    // The UTF-32 marks first: the little-endian one begins as the UTF-16 one does.
    if (bytes.starts_with("\xFF\xFE\0\0"sv)) return DecodeUnits(bytes, 4, false);
    if (bytes.starts_with("\0\0\xFE\xFF"sv)) return DecodeUnits(bytes, 4, true);
    if (bytes.starts_with("\xFF\xFE")) return DecodeUnits(bytes, 2, false);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUnits(bytes, 2, true);
    // Without a mark the bytes are taken as UTF-8 and not checked.
    return std::string(bytes);
}

std::string FullPath(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal();
}

}  // namespace

std::optional<std::string> LoadData(const std::filesystem::path& path) {
    // A folder also gives nothing, while a file that exists but cannot be read throws below.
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
    // Made absolute first, because a bare file name has an empty parent path. A missing folder is
    // not logged, but the error is still returned.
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

}  // namespace Korrin::inline Utils::inline Helpers::FileHelper
