#pragma once

#include <cstddef>
#include <string_view>

#include "Engine/Json/Json.h"
#include "Korrin/Prelude.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

/// How much of a save is read. Each bound lies far above anything the game writes, so that only damage meets one:
/// twelve runs leave a 7 KB file whose largest value is 2.3 KB, whose longest list or mapping has 15 entries and which
/// nests 7 deep, and the campaign's record grows by about 230 bytes a stage, so that 5,000 stages take 1.2 MB.
namespace SaveLimits {

inline constexpr size_t MAX_FILE_BYTES = 8 << 20;   ///< A larger file is not read at all.
inline constexpr size_t MAX_VALUE_BYTES = 2 << 20;  ///< An unclaimed value of a container that is larger is dropped.
inline constexpr size_t MAX_ELEMENTS = 10'000;      ///< Of one list or mapping; later ones are left out.
/// Deeper nesting reads as null. Objects in objects take a level each, and the serializer writes no more than this.
inline constexpr int MAX_DEPTH = Json::MAX_DEPTH / 2;

/// Parses a saved text within the bounds, and logs what each of them left out. What was left out is added to the
/// serializer's count of skipped values, so that the read counts as incomplete. Throws for text that is not JSON.
Json Parse(std::string_view text, JsonSerializer& serializer, std::string_view what);
/// Whether the text is JSON that the bounds take whole.
bool IsWithin(std::string_view text);

}  // namespace SaveLimits

}  // namespace Korrin
