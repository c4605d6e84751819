#pragma once

#include <string>
#include <string_view>

#include "Korrin/Prelude.h"

/// Padding, ordinals, short ids and natural order.
namespace Korrin::inline Utils::inline Helpers::StringHelper {

/// Random letters and digits. Throws for a length above 22.
std::string GetGloballyUniqueID(int length);
/// The builder in which AddLeadingChars and FormatHelper make their texts: one for each thread, made with room for 50.
/// What it holds is good until the next call that uses it.
std::string& StringBuilder();
void ResetStringBuilder();

/// Made in the emptied StringBuilder.
std::string AddLeadingChars(std::string_view text, char filler, int length);
/// Appends the padded text to `builder`, for a text made of several pieces.
void AddLeadingChars(std::string_view text, char filler, int length, std::string& builder);
/// "st", "nd", "rd" or "th"; nothing below 1.
std::string_view GetOrdinalSuffix(int num);

/// Natural order, in which "item2" comes before "item10". Sort other things by a projection to their text,
/// `std::ranges::stable_sort(items, AlphanumComparatorFast(), &Item::Name)`, or by a comparer of their own type.
template <class T = void>
class AlphanumComparatorFast;

/// Of texts.
template <>
class AlphanumComparatorFast<void> {
public:
    virtual ~AlphanumComparatorFast() = default;

    /// Below, at or above zero.
    virtual int Compare(std::string_view x, std::string_view y) const;
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

/// Of things that each give the text by which they sort.
template <class T>
class AlphanumComparatorFast : public AlphanumComparatorFast<> {
public:
    virtual int Compare(const T& x, const T& y) const { return Compare(GetSortedString(x), GetSortedString(y)); }
    virtual std::string GetSortedString(const T& item) const = 0;
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

    using AlphanumComparatorFast<>::Compare;
};

}  // namespace Korrin::inline Utils::inline Helpers::StringHelper
