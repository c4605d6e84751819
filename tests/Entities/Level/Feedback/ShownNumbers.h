#pragma once

#include <string>
#include <vector>

namespace Entities {

class VitalNumberController;

/// What a floating number says, read back from the glyphs of its material and of its signs, as the strip in content
/// holds them; empty for one that shows a word.
std::string ShownBy(const VitalNumberController& number);
/// What the floating numbers that are out say.
std::vector<std::string> ShownNumbers();

}  // namespace Entities
