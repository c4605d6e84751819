#include "Korrin/Utils/RomanNumberConverter.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Korrin::RomanNumberConverter {

namespace {

/// Walked in this order.
constexpr std::pair<int, std::string_view> ToRomanDictionary[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
/// Upper case only.
constexpr std::pair<char, int> ToNumberDictionary[] = {{'I', 1},   {'V', 5},   {'X', 10},  {'L', 50},
                                                       {'C', 100}, {'D', 500}, {'M', 1000}};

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

}  // namespace Korrin::RomanNumberConverter
