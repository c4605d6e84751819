/*
 * Writes dates in a fixed pattern, whatever the culture, and reads them back by way of ISO 8601.
 */
#include "Korrin/Saving/SavedDateText.h"

#include "Engine/Format/Culture.h"

namespace Korrin::SavedDateText {

namespace {
constexpr std::string_view PATTERN = "MM/dd/yyyy HH:mm:ss";
}

std::string Write(DateTime time) {
    return time.ToString(PATTERN, Culture::Invariant());
}

std::optional<DateTime> Parse(std::string_view text) {
    if (text.size() != PATTERN.size() || text[2] != '/' || text[5] != '/') return DateTime::Parse(text);
    // "03/09/2024 18:05:00" becomes "2024-03-09T18:05:00"; the length check above keeps these
    // offsets in range.
    return DateTime::Parse(
        fmt::format("{}-{}-{}T{}", text.substr(6, 4), text.substr(0, 2), text.substr(3, 2), text.substr(11)));
}

}  // namespace Korrin::SavedDateText
