#pragma once

#include <cstddef>
#include <string_view>

#include "Engine/Json/Json.h"
#include "Korrin/Prelude.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

/// How much of a save is read. Each bound lies far above anything the game writes (twelve runs leave a 7 KB file whose
/// largest value is 2.4 KB, whose longest list has 15 entries and which nests 8 deep), so that only damage meets one.
namespace SaveLimits {

inline constexpr size_t MAX_FILE_BYTES = 4 << 20;    ///< A larger file is not read at all.
inline constexpr size_t MAX_VALUE_BYTES = 256 << 10;  ///< A container's value whose text is larger is left out.
inline constexpr size_t MAX_ELEMENTS = 10'000;        ///< Of one list or mapping; later ones are left out.
// Nesting deeper than Json::MAX_DEPTH reads as null.

/// Parses a saved text within the bounds, and logs what each of them left out. What was left out is added to the
/// serializer's count of skipped values, so that the read counts as incomplete. Throws for text that is not JSON.
Json Parse(std::string_view text, JsonSerializer& serializer, std::string_view what);
/// Whether the text is JSON that the bounds take whole.
bool IsWithin(std::string_view text);

}  // namespace SaveLimits

}  // namespace Korrin
