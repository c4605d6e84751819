/*
 * Works on UTF-8 text in two ways. Searching, splitting, trimming and changing case go byte by
 * byte, while the checks for invisible characters and the conversion to UTF-16 decode with
 * TakeCodePoint, which turns broken input into U+FFFD and goes on. Number parsing rests on
 * std::from_chars, so it ignores the locale and reports failure as nullopt. The functions share no
 * changing state, and those that return a string_view point into the caller's text.
 */
#include "Engine/Format/Strings.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace Engine::Strings {

namespace {

constexpr size_t NOT_FOUND = std::string_view::npos;
constexpr char32_t REPLACEMENT = 0xFFFD;

// Succeeds only if from_chars consumes everything: "12a" stops at the "a" and gives nullopt, as do
// empty text and a value out of range for Number.
template <class Number, class... Options>
std::optional<Number> ParseExactly(std::string_view text, Options... options) {
    Number number{};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number, options...);
    return error == std::errc() && end == last ? std::optional(number) : std::nullopt;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars accepts no plus sign, so one is dropped here. "+-5" keeps its plus and therefore
    // fails, where dropping it would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return ParseExactly<Number>(text);
}

/// In ASCII, and in the second byte of a Latin-1 letter, the cases differ by one bit.
std::string ChangeCase(std::string_view text, bool upper) {
    constexpr unsigned CASE_BIT = 0x20;
    std::string result(text);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned lower = static_cast<unsigned char>(text[i]) | CASE_BIT;
        const bool isAscii = lower >= 'a' && lower <= 'z';
        // "É" is C3 89, and 89 with the case bit set is A9, the second byte of "é". B7 is left out
        // because it stands for the signs × and ÷, and BF because ß and ÿ have no capital in
        // Latin-1. The byte length of the text never changes.
        const bool isLatin = i > 0 && text[i - 1] == '\xC3' && lower >= 0xA0 && lower <= 0xBE && lower != 0xB7;
        if (isAscii || isLatin) result[i] = static_cast<char>(upper ? lower & ~CASE_BIT : lower);
    }
    return result;
}

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// Removes one code point from the front of `text`, which must not be empty. At least one byte goes
// on each call, so loops that run until the text is empty come to an end.
char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits of the first byte give the length of the sequence. None means ASCII;
    // exactly one marks a continuation byte, which cannot start a character.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return REPLACEMENT;
    // The shift binds first and leaves the payload bits of the lead byte. For C3 A9 the mask is
    // 1F, which leaves 3, and 3 << 6 | 29 is E9, "é".
    char32_t point = lead & 0x7F >> length;
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence is not consumed, so it is decoded on its own next: E2 82
        // 41 gives U+FFFD and then "A".
        if (text.empty() || !IsContinuation(text.front())) return REPLACEMENT;
        point = point << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return point > 0x10FFFF ? REPLACEMENT : point;
}

void AppendUtf8(std::string& text, char32_t point) {
    const int following = (point >= 0x80) + (point >= 0x800) + (point >= 0x10000);
    // The low byte of the shifted 0xFF80 is the lead marker: C0, E0 or F0 for one, two or three
    // following bytes. U+00E9 has one, so its lead is C0 | 3 = C3, and the loop adds A9.
    text += static_cast<char>(following == 0 ? point : 0xFF80 >> following | point >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (point >> 6 * i & 0x3F));
}

struct CodePointRange {
    char32_t First;
    char32_t Last;
};

// Both ends of a range belong to it. The ranges are scanned one by one, so their order does not
// matter.
bool InRanges(char32_t point, std::span<const CodePointRange> ranges) {
    return std::ranges::any_of(
        ranges, [point](const CodePointRange& range) { return point >= range.First && point <= range.Last; });
}

// Controls (Cc), format characters (Cf), the line and paragraph separators, and the other code points that Unicode
// lets a renderer skip (Default_Ignorable_Code_Point) but the variation selectors.
constexpr CodePointRange HIDDEN[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE00FF}, {0xE01F0, 0xE0FFF},
};
// White space of every script (Zs), the Braille blank, and the variation selectors, which show nothing alone.
constexpr CodePointRange BLANK[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x202F, 0x202F},
    {0x205F, 0x205F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF},
};

}  // namespace

// Tabs and line feeds are controls and count too. Bytes that cannot be decoded do not, since
// U+FFFD is in neither table.
bool HasHiddenCharacters(std::string_view text) {
    while (!text.empty()) {
        if (InRanges(TakeCodePoint(text), HIDDEN)) return true;
    }
    return false;
}

bool ShowsNothing(std::string_view text) {
    while (!text.empty()) {
        const char32_t point = TakeCodePoint(text);
        if (!InRanges(point, HIDDEN) && !InRanges(point, BLANK)) return false;
    }
    return true;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at position 0 again and again without shortening the
        // text, so the whole text becomes the single part.
        const size_t end = separator.empty() ? NOT_FOUND : text.find(separator);
        const std::string_view part = text.substr(0, end);
        // "a,,b" gives three parts with Keep and two with Skip. Empty text gives one empty part
        // with Keep and none with Skip.
        if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
        if (end == NOT_FOUND) return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses, not contents, so that a later part equal to the first still gets its
        // separator.
        if (&part != parts.data()) text += separator;
        text += part;
    }
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Relies on Split keeping empty parts: "a--b" splits at "-" into "a", "" and "b", and joining
    // with "+" gives "a++b". Text that was put in is not searched again.
    return Join(Split(text, from), to);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // If every character is trimmed, the search returns npos, and substr would throw for a start
    // beyond the end. The minimum turns that into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == NOT_FOUND ? 0 : last + 1);
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string ToLower(std::string_view text) {
    return ChangeCase(text, false);
}
std::string ToUpper(std::string_view text) {
    return ChangeCase(text, true);
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != NOT_FOUND;
}
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToLower(text), ToLower(part));
}

size_t Length(std::string_view text) {
    // Each code point has exactly one byte that is not a continuation, so "é" counts as 2 - 1 = 1.
    return text.size() - static_cast<size_t>(std::ranges::count_if(text, IsContinuation));
}

std::string_view Left(std::string_view text, size_t count) {
    for (size_t end = 0; end < text.size(); ++end) {
        // The count drops only at the first byte of a code point, so the cut never falls inside
        // one. Left("éa", 1) passes both bytes of "é" and stops at "a".
        if (!IsContinuation(text[end]) && count-- == 0) return text.substr(0, end);
    }
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t point = TakeCodePoint(text);
        // Above U+FFFF a code point takes two units of ten bits each. U+1F600 less 0x10000 is
        // F600, which gives D83D, and its low ten bits give DE00.
        if (point >= 0x10000) units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
        units += static_cast<char16_t>(point >= 0x10000 ? 0xDC00 + (point & 0x3FF) : point);
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t point = units[i];
        const bool isPair = (point & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        if (isPair) point = 0x10000 + ((point & 0x3FF) << 10 | (units[++i] & 0x3FF));
        // A surrogate still in this range had no partner and cannot be written as UTF-8. Joined
        // pairs are at least 0x10000 and pass.
        AppendUtf8(text, point >= 0xD800 && point <= 0xDFFF ? REPLACEMENT : point);
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}
std::optional<uint64_t> ParseHex(std::string_view digits) {
    // Skips the trimming and the plus sign of the other parsers. A "0x" prefix fails as well,
    // because from_chars stops at the "x".
    return ParseExactly<uint64_t>(digits, 16);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

}  // namespace Engine::Strings
