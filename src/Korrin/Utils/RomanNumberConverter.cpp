/*
 * Converts between integers and Roman numerals with the header's two tables: writing takes values
 * off greedily, reading adds letters from left to right and corrects itself at each rise.
 */
#include "Korrin/Utils/RomanNumberConverter.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Korrin::inline Utils::RomanNumberConverter {

namespace {

int ValueOf(char letter) {
    for (const auto& [numeral, value] : ToNumberDictionary) {
        if (numeral == letter) return value;
    }
    throw std::out_of_range(fmt::format("'{}' is not a Roman numeral", letter));
}

}  // namespace

std::string ToRoman(int number) {
    std::string roman;
    for (const auto& [value, symbols] : ToRomanDictionary) {
        // Needs the table to run from large to small: 14 gives X, then IV, and ends at 0.
        for (; number >= value; number -= value) roman += symbols;
    }
    return roman;
}

int FromRoman(std::string_view roman) {
    int number = 0, previous = 0;
    for (const char letter : roman) {
        const int value = ValueOf(letter);
        // A smaller letter in front was added, and should have been subtracted.
        number += previous < value ? value - 2 * previous : value;
        previous = value;
    }
    return number;
}

}  // namespace Korrin::inline Utils::RomanNumberConverter
