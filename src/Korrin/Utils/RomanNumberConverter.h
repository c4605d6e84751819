#pragma once

#include <string>
#include <string_view>
#include <utility>

/// Roman numerals, in capitals.
namespace Korrin::inline Utils::RomanNumberConverter {

/// Each value and its symbols, walked in this order.
inline constexpr std::pair<int, std::string_view> ToRomanDictionary[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
/// Each letter and its value, upper case only.
inline constexpr std::pair<char, int> ToNumberDictionary[] = {{'I', 1},   {'V', 5},   {'X', 10},  {'L', 50},
                                                              {'C', 100}, {'D', 500}, {'M', 1000}};

/// Empty below 1.
std::string ToRoman(int number);
/// Throws for any other letter.
int FromRoman(std::string_view roman);

}  // namespace Korrin::inline Utils::RomanNumberConverter
