#include "Korrin/Saving/Storage/PersistenceProviders.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {

namespace {
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string BackupNameOf(const std::string& name) {
    return std::filesystem::path(name).replace_extension(".bkp").string();
}

void AnnounceBackup(const IPersistenceProvider& provider, const std::string& backup) {
    Log::Warning("[{}] ({}) Making backup file ({})", provider.TypeName(), provider.FilePath(), backup);
}
}  // namespace

std::optional<std::string> FileSystemPersistenceProvider::Load() {
    std::optional<std::string> text = SaveWriter::Instance().Read(_filePath);
    if (text && text->starts_with(BYTE_ORDER_MARK)) text->erase(0, BYTE_ORDER_MARK.size());
    return text;
}

void FileSystemPersistenceProvider::SaveData(std::string text) {
    SaveWriter::Instance().Write(_filePath, std::move(text));
}

bool FileSystemPersistenceProvider::Flush() {
    return SaveWriter::Instance().Flush();
}

void FileSystemPersistenceProvider::BackupData() {
    const std::string backup = BackupNameOf(_filePath);
    Flush();
    if (Files::Exists(backup) || !Files::Exists(_filePath)) return;
    AnnounceBackup(*this, backup);
    Files::Copy(_filePath, backup);
}

void FileSystemPersistenceProvider::DeleteData() {
    SaveWriter::Instance().Delete(_filePath);
}

std::string PlayerPrefsPersistenceProvider::KeyOf(std::string_view name) {
    return fmt::format("{}_{}", Application::ProductName(), name);
}

std::optional<std::string> PlayerPrefsPersistenceProvider::Load() {
    return Preferences::HasKey(_key) ? std::optional(Preferences::GetString(_key)) : std::nullopt;
}

void PlayerPrefsPersistenceProvider::SaveData(std::string text) {
    Preferences::SetString(_key, text);
    Flush();
}

bool PlayerPrefsPersistenceProvider::Flush() {
    return Preferences::Save();
}

void PlayerPrefsPersistenceProvider::BackupData() {
    const std::string backup = BackupNameOf(_key);
    if (Preferences::HasKey(backup)) return;
    AnnounceBackup(*this, backup);
    Preferences::SetString(backup, Preferences::GetString(_key));
    Flush();
}

void PlayerPrefsPersistenceProvider::DeleteData() {
    Preferences::Delete(_key);
    Flush();
}

}  // namespace Korrin
