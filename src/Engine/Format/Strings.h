#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. None depends on the device's locale.
namespace Engine::Strings {

/// What `Split` does with the nothing between two separators.
enum class EmptyParts { Keep, Skip };

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// Replaces every occurrence. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline constexpr std::string_view WHITESPACE = " \t\n\v\f\r";
/// The results are views into `text`.
std::string_view Trim(std::string_view text, std::string_view characters = WHITESPACE);
std::string_view TrimStart(std::string_view text, std::string_view characters = WHITESPACE);
std::string_view TrimEnd(std::string_view text, std::string_view characters = WHITESPACE);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// Case is changed for ASCII and the accented Latin-1 letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
/// Whether the text holds a character that shows nothing and takes no room, and so can hide what a text is: a
/// control, a format character (zero-width spaces and joiners, the marks that turn the direction of text, tags), a
/// line or paragraph separator, or a filler that renderers skip. Variation selectors, which only choose how the
/// character before them looks, are not counted.
bool HasHiddenCharacters(std::string_view text);
/// Whether nothing of the text shows: it holds only white space of any script, blanks, hidden characters and
/// variation selectors, or nothing at all.
bool ShowsNothing(std::string_view text);
/// In code points, not bytes.
size_t Length(std::string_view text);
/// The first `count` code points.
std::string_view Left(std::string_view text, size_t count);
/// What cannot be decoded becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

// The whole text must be the value, white space around it aside. The decimal separator is a point.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false", in any case.
std::optional<bool> ParseBool(std::string_view text);
/// Bare hexadecimal digits.
std::optional<uint64_t> ParseHex(std::string_view digits);

}  // namespace Engine::Strings
