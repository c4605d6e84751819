#include "Korrin/Utils/Helpers/BooleanHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "Engine/Format/Strings.h"

namespace Korrin::BooleanHelper {

namespace {

constexpr std::string_view TRUE_WORDS[] = {"1", "true", "t", "yes", "y", "on"};
constexpr std::string_view FALSE_WORDS[] = {"0", "false", "f", "no", "n", "off", ""};

}  // namespace

std::optional<bool> TryParseBoolean(std::string_view text) {
    const std::string word = Engine::Strings::ToLower(text);
    if (std::ranges::count(TRUE_WORDS, word) > 0) return true;
    if (std::ranges::count(FALSE_WORDS, word) > 0) return false;
    return std::nullopt;
}

bool ToBoolean(std::string_view text) {
    if (const auto value = TryParseBoolean(text)) return *value;
    throw std::invalid_argument(fmt::format("ConfigValue '{}' is not a boolean value", text));
}

}  // namespace Korrin::BooleanHelper
