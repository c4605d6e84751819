/*
 * Folds the UTF-16 units of a text into a wrapping unsigned hash: "a" gives 17 * 31 + 97 = 624.
 */
#include "Korrin/Utils/Helpers/HashHelper.h"

#include <cstdint>

#include "Engine/Format/Strings.h"

namespace Korrin::inline Utils::inline Helpers::HashHelper {

int GetDeterministicHashCode(std::string_view text) {
    if (text.empty()) return 0;
    uint32_t hash = 17;
    for (const char16_t unit : Engine::Strings::ToUtf16(text)) hash = hash * 31 + unit;
    return static_cast<int>(hash);
}

}  // namespace Korrin::inline Utils::inline Helpers::HashHelper
