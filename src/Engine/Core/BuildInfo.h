#pragma once

#include <filesystem>
#include <string>

/// What the build knows about this program.
namespace Engine::BuildInfo {

/// The checkout, which holds `content/` and the tests' fixtures.
std::filesystem::path SourceDirectory();

/// The folder of the programs and of generated content.
std::filesystem::path BuildDirectory();

/// Such as "1.0.0".
std::string Version();

}  // namespace Engine::BuildInfo
