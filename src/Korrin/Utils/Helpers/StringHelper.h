#pragma once

#include <string>
#include <string_view>

#include "Korrin/Prelude.h"

/// Padding, ordinals, short ids and natural order.
namespace Korrin::StringHelper {

/// Random letters and digits. Throws for a length above 22.
std::string GetGloballyUniqueID(int length);
std::string AddLeadingChars(std::string_view text, char filler, int length);
/// "st", "nd", "rd" or "th"; nothing below 1.
std::string_view GetOrdinalSuffix(int num);

/// Natural order, in which "item2" comes before "item10". Sort other things by a projection to their text:
/// `std::ranges::stable_sort(items, AlphanumComparatorFast(), &Item::Name)`.
struct AlphanumComparatorFast {
    /// Below, at or above zero.
    static int Compare(std::string_view x, std::string_view y);
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

}  // namespace Korrin::StringHelper
