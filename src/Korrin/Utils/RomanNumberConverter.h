#pragma once

#include <string>
#include <string_view>

/// Roman numerals, in capitals.
namespace Korrin::RomanNumberConverter {

/// Empty below 1.
std::string ToRoman(int number);
/// Throws for any other letter.
int FromRoman(std::string_view roman);

}  // namespace Korrin::RomanNumberConverter
