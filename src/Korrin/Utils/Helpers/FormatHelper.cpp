#include "Korrin/Utils/Helpers/FormatHelper.h"

#include <algorithm>

#include "Engine/Format/Format.h"

namespace Korrin::FormatHelper {

std::string NumberText(float value) {
    return Engine::FormatNumber(value, "G7", Culture::Invariant());
}
std::string NumberText(double value) {
    return Engine::FormatNumber(value, "G15", Culture::Invariant());
}

std::string GroupAndPad(std::string text, int forcedMinDecimalDigits, std::string_view thousandsSeparator) {
    // Zeros added to "1E+15" or "Infinity" would make nonsense of it.
    const bool isPlain = text.find_first_of("EIN") == std::string::npos;
    const size_t point = std::min(text.find('.'), text.size());
    if (forcedMinDecimalDigits > 0 && isPlain) {
        if (point == text.size()) text += '.';
        text.resize(std::max(text.size(), point + 1 + forcedMinDecimalDigits), '0');
    }
    for (size_t position = point; position > 3;) {
        position -= 3;
        if (text[position - 1] >= '0' && text[position - 1] <= '9') text.insert(position, thousandsSeparator);
    }
    return text;
}

}  // namespace Korrin::FormatHelper
