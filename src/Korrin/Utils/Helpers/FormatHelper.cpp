/*
 * Writes numbers in the invariant culture and then edits that text: zeros first, group separators
 * next, the player's own separators last. The order matters, because padding and grouping both
 * look for the point that the last step may replace.
 */
#include "Korrin/Utils/Helpers/FormatHelper.h"

#include <algorithm>

#include "Engine/Format/Culture.h"
#include "Engine/Format/Format.h"
#include "Engine/Format/Strings.h"

namespace Korrin::inline Utils::inline Helpers::FormatHelper {

std::string NumberText(float value) {
    return Engine::FormatNumber(value, "G7", Culture::Invariant());
}
std::string NumberText(double value) {
    return Engine::FormatNumber(value, "G15", Culture::Invariant());
}

std::string& FormatNumber(std::string* stringBuilder, int forcedMinDecimalDigits, std::string_view thousandsSeparator) {
    std::string& text = *stringBuilder;
    // Zeros added to "1E+15" or "Infinity" would make nonsense of it.
    const bool isPlain = text.find_first_of("EIN") == std::string::npos;
    const size_t point = std::min(text.find('.'), text.size());
    if (forcedMinDecimalDigits > 0 && isPlain) {
        // "2.5" with three forced decimals is resized to 1 + 1 + 3 characters, "2.500"; a longer
        // text keeps its length.
        if (point == text.size()) text += '.';
        text.resize(std::max(text.size(), point + 1 + forcedMinDecimalDigits), '0');
    }
    // Working leftwards keeps the remaining positions valid: "1234567" becomes "1234,567", then
    // "1,234,567". The digit test stops "-123" from turning into "-,123".
    for (size_t position = point; position > 3;) {
        position -= 3;
        if (text[position - 1] >= '0' && text[position - 1] <= '9') text.insert(position, thousandsSeparator);
    }
    return text;
}

std::string InPlayersCulture(std::string text, std::string_view groups) {
    const Culture& culture = Culture::Current();
    if (culture.decimalSeparator.empty() || culture.decimalSeparator == ".") return text;
    // The point is found before the groups change, since the language's group separator may well be a point.
    const size_t point = std::min(text.rfind('.'), text.size());
    std::string whole = text.substr(0, point);
    std::string fraction = text.substr(point);
    // Only a clash needs a change: with a decimal comma, "1,234.5" would otherwise end up with two
    // commas of different meaning.
    if (!groups.empty() && groups == culture.decimalSeparator) {
        whole = Strings::Replace(whole, groups, culture.groupSeparator);
    }
    if (!fraction.empty() && text.find_first_of("EIN") == std::string::npos) {
        fraction.replace(0, 1, culture.decimalSeparator);
    }
    return whole + fraction;
}

}  // namespace Korrin::inline Utils::inline Helpers::FormatHelper
