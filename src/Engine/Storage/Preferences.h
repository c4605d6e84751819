#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Small settings that belong to the device. A key holds one value: reading it as another type gives the fallback.
/// Main thread only. Until a file is opened the values live in memory alone.
namespace Engine::Preferences {

/// Takes the file's text from Save, to write it together with the other files of its folder that change at the same
/// moment; it writes atomically, and retries what fails.
using Writer = std::function<void(const std::filesystem::path& path, std::string text)>;

/// Replaces all values with the file's, once the writes of the folder that a crash cut short have been completed or
/// undone. A missing or damaged file reads as empty.
void Open(const std::filesystem::path& path);
/// Saves, then forgets the file and the values.
void Close();
/// Writes atomically, and only after a change. False when the write failed; the next call tries again. With a writer,
/// hands the text to it and is true.
bool Save();
/// Null: Save writes the file itself.
void SetWriter(Writer writer);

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
