#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Small settings that belong to the device. A key holds one value: reading it as another type gives the fallback.
/// Main thread only. Until a file is opened the values live in memory alone.
namespace Engine::Preferences {

/// Replaces all values with the file's. A missing or damaged file reads as empty.
void Open(const std::filesystem::path& path);
/// Saves, then forgets the file and the values.
void Close();
/// Writes atomically, and only after a change. False when the write failed; the next call tries again.
bool Save();

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
/// Sorted.
std::vector<std::string> Keys();
void Delete(std::string_view key);
void DeleteAll();

}  // namespace Engine::Preferences
