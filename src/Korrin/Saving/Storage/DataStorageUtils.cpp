/*
 * Lists, reads, writes and re-keys save files by path, without opening a storage on them. Paths
 * are joined as plain strings onto the save folder. Text passes through a Crypt made afresh for
 * each call from the given key and the shared salt, or unchanged when the key is empty. Migration
 * builds on these steps: it reads with a key mixed from the device's identifier and the old key,
 * writes a backup under that same key, and only then writes the file under the new one.
 */
#include "Korrin/Saving/Storage/DataStorageUtils.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/SystemInfo.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Saving/SaveSettings.h"
#include "Korrin/Saving/Storage/ADataStorage.h"
#include "Korrin/Saving/Storage/Crypt.h"
#include "Korrin/Utils/Helpers/FileHelper.h"

namespace Korrin {

namespace DataStorageUtils {
namespace {

Crypt<> CryptFor(std::string_view key) {
    return Crypt(key, Salt());
}

}  // namespace

const EditorSkinColorHtmlTagPreset& LogColor() {
    return LogCP::Blue;
}

const std::string& Salt() {
    return SaveSettings::Get().Salt;
}

std::string GetSaveFolderPath(std::string_view appRelativePath) {
    // No separator is put in between, which is why a relative path has to bring its own leading
    // slash; without one it would run on from the folder's name.
    return Application::SaveDirectory().string().append(appRelativePath);
}

std::string GetFilePath(std::string_view fileName, std::string_view appRelativePath) {
    return fmt::format("{}/{}", GetSaveFolderPath(appRelativePath), fileName);
}

std::optional<std::vector<std::string>> GetAvailableFiles(const std::string& absolutePath) {
    try {
        if (!std::filesystem::is_directory(absolutePath)) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(absolutePath)) {
            if (file.is_regular_file()) names.push_back(file.path().filename());
        }
        // A directory iterator promises no order, so sorting is what makes the result the same
        // from run to run.
        std::ranges::sort(names);
        return names;
    } catch (const std::exception& error) {
        Log::Error(
            "[DataStorageUtils].GetAvailableSaveFilesAbsolutePath() Exception while getting files at path '{}': {}",
            absolutePath, error.what());
        throw;
    }
}

std::optional<std::vector<std::string>> GetAvailableSaveFiles(std::string_view appRelativePath) {
    return GetAvailableFiles(GetSaveFolderPath(appRelativePath));
}

std::optional<std::string> LoadData(const std::string& path, bool absolutePath) {
    const std::string file = absolutePath ? path : GetSaveFolderPath(path);
    std::optional<std::string> data = FileHelper::LoadData(file);
    if (!data) Log::Error("[DataStorageUtils] LoadData - File \"{}\" not found", file);
    return data;
}

void SaveData(const std::string& path, bool absolutePath, std::string_view data, std::string_view key) {
    Files::Write(absolutePath ? path : GetSaveFolderPath(path),
                 key.empty() ? std::string(data) : CryptFor(key).Encrypt(data));
}

// Unlike LoadData, this takes the path as it stands, never relative to the save folder, and treats
// a missing file as an exception even with `catchError`, which covers decryption alone.
std::optional<std::string> ReadData(const std::string& path, std::string_view key, bool catchError) {
    std::optional<std::string> text = FileHelper::LoadData(path);
    if (!text) throw Exception("There is no file '{}'", path);
    if (!key.empty()) text = CryptFor(key).Decrypt(*text, catchError);
    if (!text && !catchError) throw Exception("Cannot decrypt '{}'", path);
    return text;
}

std::optional<std::string> ReadData(const std::string& path, std::string_view deviceID, std::string_view key,
                                    bool catchError) {
    return ReadData(path, AddStrings(deviceID, key), catchError);
}

// Once the shorter text runs out, the rest of the longer one follows: "AB" and "1234" give
// "A1B234". The turns are counted in UTF-16 units, and the result serves as a key, so counting in
// bytes instead could yield another key for text beyond ASCII and leave existing files unreadable.
std::string AddStrings(std::string_view first, std::string_view second) {
    const std::u16string texts[] = {Strings::ToUtf16(first), Strings::ToUtf16(second)};
    std::u16string mixed;
    for (size_t i = 0; mixed.size() < texts[0].size() + texts[1].size(); ++i) {
        for (const std::u16string& text : texts) {
            if (i < text.size()) mixed += text[i];
        }
    }
    return Strings::FromUtf16(mixed);
}

std::string GetSaveKeyWithDeviceID(std::string_view key) {
    return AddStrings(SystemInfo::DeviceUniqueIdentifier(), key);
}

bool TryToMigrateAndSave(std::string_view uniqueSaveID, std::string_view oldKey, std::string_view newKey,
                         bool forceOverride, std::string_view extension) {
    const std::string name = fmt::format("{}.{}", uniqueSaveID, extension);
    const std::string file = GetFilePath(name);
    const std::string backup = GetFilePath(name, "/_BKP_OLD_");
    const auto conclude = [&](std::string_view finding, bool migrates) {
        Log::Warning("[DataStorageUtils] TryToMigrate - File at '{}' {}", file, finding);
        return migrates;
    };
    if (!ADataStorage::Exists(uniqueSaveID, extension))
        return conclude("does not exist - file will not be migrated", false);
    // The backup doubles as the mark of a migration already begun. `forceOverride` passes this
    // check only; the file must still decrypt with the old key below.
    if (Files::Exists(backup) && !forceOverride)
        return conclude("exists and forceOverride is false - file will not be migrated", false);

    Files::CreateFolder(GetSaveFolderPath("/_BKP_OLD_"));
    const std::string deviceKey = GetSaveKeyWithDeviceID(oldKey);
    const std::optional<std::string> data = ReadData(file, deviceKey, true);
    if (!data) return conclude("cannot be loaded - file will NOT be migrated", false);
    conclude("loaded - file will be migrated", true);
    // The backup has to be written first: if that throws, the original is still untouched under
    // its old key.
    SaveData(backup, true, *data, deviceKey);
    SaveData(file, true, *data, newKey);
    return true;
}

}  // namespace DataStorageUtils

}  // namespace Korrin
