#pragma once

#include <cstdint>

#include "Korrin/Prelude.h"

namespace Korrin {

/// Helpers for telling people about files.
namespace FileUtils {

/// "512 B", "1.5 KB"
std::string GetReadableBytesSize(int64_t bytes);

}  // namespace FileUtils

/// Paths as tools write them. A project path begins with the name of the content folder.
namespace PathUtility {

std::string GetAbsolutePath(std::string_view projectPath);
/// Empty for a path outside the content.
std::string GetProjectRelativePath(std::string_view absolutePath);
std::string GetFullPathWithoutExtension(std::string_view path);
/// Backslashes become slashes.
std::string ConvertPathSeparator(std::string_view path);

}  // namespace PathUtility

}  // namespace Korrin
