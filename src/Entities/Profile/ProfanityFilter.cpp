/*
 * Masks listed words by searching a lower-case copy in which digits and signs are turned back into
 * letters. Hits are found in that copy and written to a separate result, so one word's asterisks
 * never hide another that overlaps it.
 */
#include "Entities/Profile/ProfanityFilter.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(ProfanityFilter, Asset) {
    FIELD(_Anywhere);
    FIELD(_WholeWords);
}

namespace {

// Paired by index with the letters below, so both must keep the same length and order: "$h0p"
// becomes "shop".
constexpr std::string_view DISGUISES = "013457@$";
constexpr std::string_view DISGUISED = "oieastas";

/// Byte for byte, so that a position in it is one in the text.
std::string Undisguise(std::string_view text) {
    std::string plain = Strings::ToLower(text);
    for (char& letter : plain) {
        if (const size_t index = DISGUISES.find(letter); index != std::string::npos) letter = DISGUISED[index];
    }
    return plain;
}

bool IsLetterAt(std::string_view text, size_t index) {
    if (index >= text.size()) return false;
    const auto byte = static_cast<unsigned char>(text[index]);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so an
    // accented neighbour also makes a word part of a longer one.
    return byte >= 0x80 || std::isalpha(byte);
}

}  // namespace

std::string ProfanityFilter::ReplaceAll(std::string_view text) const {
    const std::string plain = Undisguise(text);
    std::string masked(text);
    const auto mask = [&](const std::string& word, bool wholeOnly) {
        for (size_t at = plain.find(word); at != std::string::npos; at = plain.find(word, at + 1)) {
            // Neighbours are read from the original text, where a digit is no letter: a whole word
            // "bad" is masked in "bad1", though the copy reads "badi".
            if (wholeOnly && ((at > 0 && IsLetterAt(text, at - 1)) || IsLetterAt(text, at + word.size()))) continue;
            masked.replace(at, word.size(), word.size(), '*');
        }
    };
    for (const std::string& word : _Anywhere) mask(word, false);
    for (const std::string& word : _WholeWords) mask(word, true);
    return masked;
}

}  // namespace Entities
