/*
 * Reads a hexadecimal colour text two digits at a time and scales each byte from 0–255 to 0–1.
 */
#include "Korrin/Utils/Helpers/ColorHelper.h"

#include <stdexcept>

#include "Engine/Format/Strings.h"

namespace Korrin::inline Utils::inline Helpers::ColorHelper {

Color ConvertStringToColor(std::string_view hex) {
    const std::string digits = Strings::Replace(hex, "#", "");
    if (digits.size() < 6) throw std::out_of_range(fmt::format("'{}' is too short for a colour", hex));
    const auto channel = [&](size_t start) {
        const auto byte = Strings::ParseHex(digits.substr(start, 2));
        if (!byte) throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal colour", hex));
        return static_cast<float>(*byte) * OneOver255;
    };
    // Alpha is read only from exactly eight digits; with any other accepted length it is 1.
    // "#ff8000" gives about 1, 0.502, 0 and alpha 1.
    return {channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1};
}

}  // namespace Korrin::inline Utils::inline Helpers::ColorHelper
