#pragma once

#include "Korrin/Core/Debugging/LogHeaders.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Save files by hand, past their storages. A relative path begins with "/", and lies in the save folder.
namespace DataStorageUtils {

/// The tint of "[DataStorageUtils] ", the header of its log lines.
const EditorSkinColorHtmlTagPreset& LogColor();
/// What every storage's key is derived with, beside its password: one for all, from the settings.
const std::string& Salt();

std::string GetSaveFolderPath(std::string_view appRelativePath);
std::string GetFilePath(std::string_view fileName, std::string_view appRelativePath = {});
/// The names of the files in a folder; nothing when there is no such folder.
std::optional<std::vector<std::string>> GetAvailableFiles(const std::string& absolutePath);
std::optional<std::vector<std::string>> GetAvailableSaveFiles(std::string_view appRelativePath);

/// Logs an error for a missing file.
std::optional<std::string> LoadData(const std::string& path, bool absolutePath);
/// With a key, encrypted as a storage would.
void SaveData(const std::string& path, bool absolutePath, std::string_view data, std::string_view key = {});
/// Throws for a missing file. One that was not made with this key gives nothing, or without `catchError` throws too.
std::optional<std::string> ReadData(const std::string& path, std::string_view key, bool catchError);
std::optional<std::string> ReadData(const std::string& path, std::string_view deviceID, std::string_view key,
                                    bool catchError);

inline std::string GetSaveKey(std::string key) {
    return key;
}
/// The letters of the two by turns.
std::string AddStrings(std::string_view first, std::string_view second);
std::string GetSaveKeyWithDeviceID(std::string_view key);

/// Moves a save from a key that was bound to the device to `newKey`, and keeps the old file in "/_BKP_OLD_".
/// Without `forceOverride` it does so only once. Answers whether it did: a file that the old key cannot open is left as
/// it is, and answers false, as a missing one does.
bool TryToMigrateAndSave(std::string_view uniqueSaveID, std::string_view oldKey, std::string_view newKey,
                         bool forceOverride = false, std::string_view extension = "dat");

}  // namespace DataStorageUtils

}  // namespace Korrin
