/*
 * Makes random ids, pads texts, picks ordinal suffixes and compares texts in natural order.
 * Padding and comparing share the thread's one builder: comparing two runs of digits pads them
 * there, so whatever a caller keeps in that builder is lost during a sort.
 */
#include "Korrin/Utils/Helpers/StringHelper.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Crypto/Crypto.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Guid.h"

namespace Korrin::inline Utils::inline Helpers::StringHelper {

namespace {

// A 16-byte Guid takes 22 Base64 characters, not counting the two padding signs.
constexpr int MAX_ID_LENGTH = 22;
constexpr std::string_view DIGITS = "0123456789";

bool StartsWithDigit(std::string_view text) {
    return DIGITS.find(text.front()) != std::string_view::npos;
}

/// Takes the leading digits, or the leading characters that are not digits.
std::string_view TakeRun(std::string_view& text) {
    // The text must not be empty. When no boundary is found, the run is all that remains.
    const size_t end = StartsWithDigit(text) ? text.find_first_not_of(DIGITS) : text.find_first_of(DIGITS);
    const std::string_view run = text.substr(0, end);
    text.remove_prefix(run.size());
    return run;
}

int CompareRuns(std::string_view x, std::string_view y) {
    if (StartsWithDigit(x) && StartsWithDigit(y)) {
        // Compared as text of equal length, so that a number may have any count of digits.
        const auto width = static_cast<int>(std::max(x.size(), y.size()));
        // "9" against "10" is compared as "09" against "10". Each padded text is returned as a
        // copy, so the second call may clear the builder.
        return AddLeadingChars(x, '0', width).compare(AddLeadingChars(y, '0', width));
    }
    // As in a dictionary: case only breaks ties, small letters first.
    const int order = Strings::ToLower(x).compare(Strings::ToLower(y));
    // The operands are swapped because capitals have the lower codes, which puts "a" before "A".
    return order != 0 ? order : y.compare(x);
}

}  // namespace

std::string GetGloballyUniqueID(int length) {
    if (length < 0 || length > MAX_ID_LENGTH) {
        throw std::out_of_range(fmt::format("Max Guid length is 22! Entered: {}", length));
    }
    std::string id;
    // Each round replaces the id instead of extending it. Removing '+' and '/' can leave too few
    // characters, and then a new Guid is tried.
    while (std::ssize(id) < length) {
        const Guid guid = Guid::New();
        id = Crypto::ToBase64(std::string_view(reinterpret_cast<const char*>(&guid), sizeof guid));
        std::erase_if(id, [](char symbol) { return symbol == '=' || symbol == '+' || symbol == '/'; });
    }
    return id.substr(0, length);
}

std::string& StringBuilder() {
    thread_local std::string builder = [] {
        std::string made;
        made.reserve(50);
        return made;
    }();
    return builder;
}

void ResetStringBuilder() {
    StringBuilder().clear();
}

std::string AddLeadingChars(std::string_view text, char filler, int length) {
    // `text` must not be a view into this builder, which is emptied before the text is read.
    ResetStringBuilder();
    AddLeadingChars(text, filler, length, StringBuilder());
    return StringBuilder();
}

void AddLeadingChars(std::string_view text, char filler, int length, std::string& builder) {
    builder.append(std::max(0, length - static_cast<int>(Strings::Length(text))), filler).append(text);
}

std::string_view GetOrdinalSuffix(int num) {
    if (num < 1) return "";
    // 11 to 13 are exceptions in every hundred: 112 takes "th", but 121 takes "st".
    if (num % 100 >= 11 && num % 100 <= 13) return "th";
    switch (num % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

int AlphanumComparatorFast<>::Compare(std::string_view x, std::string_view y) const {
    // Measured before the loop uses up both views. It decides when all paired runs are equal:
    // "item" comes before "item2", and "a7" before "a007".
    const int lengthOrder = static_cast<int>(x.size()) - static_cast<int>(y.size());
    while (!x.empty() && !y.empty()) {
        if (const int order = CompareRuns(TakeRun(x), TakeRun(y))) return order;
    }
    return lengthOrder;
}

}  // namespace Korrin::inline Utils::inline Helpers::StringHelper
