#pragma once

#include <optional>
#include <string_view>

#include "Engine/Assets/ContentMistakes.h"

namespace Engine {

/// Reads one YAML document, keeping each value's tag and line. Nothing, and a mistake, when the text is broken.
std::optional<Json> ParseYaml(std::string_view text, std::string_view fileName, ContentMistakes& mistakes);
/// The same with no mistake reported, for a thread that may not log: nothing when the text is broken.
std::optional<Json> TryParseYaml(std::string_view text, std::string_view fileName);

}  // namespace Engine
