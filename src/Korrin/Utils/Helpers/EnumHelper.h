#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>

#include "Engine/Reflection/Enum.h"
#include "Korrin/Utils/Collections/CollectionUtils.h"
#include "Korrin/Utils/Helpers/MathHelper.h"

/// Small questions about enumerations.
namespace Korrin::inline Utils::inline Helpers::EnumHelper {

template <class E>
constexpr bool IsOneOf(E value, std::same_as<E> auto... comparisons) {
    return ((value == comparisons) || ...);
}
template <class E, std::ranges::range Range>
bool IsOneOf(E value, const Range& comparisons) {
    return CollectionUtils::IndexOf(comparisons, value) >= 0;
}

/// How many enumerators other than zero have all their bits in `flags`; one that combines several counts too.
template <class E>
int GetBitFlagCount(E src) {
    return static_cast<int>(std::ranges::count_if(EnumOf<E>().Enumerators(), [src](const auto& enumerator) {
        return enumerator.Value != 0 && (static_cast<int64_t>(src) & enumerator.Value) == enumerator.Value;
    }));
}

/// Moves through the enumerators in ascending order, wrapping round. An unnamed value stands before the first.
template <class E>
E Step(E value, int steps) {
    const std::vector<E> values = EnumValues<E>();
    const int position = CollectionUtils::IndexOf(values, value) + steps;
    return values.at(MathHelper::PositiveModulo(position, static_cast<int>(values.size())));
}
template <class E>
E Next(E src) {
    return Step(src, 1);
}
template <class E>
E Prev(E src) {
    return Step(src, -1);
}

}  // namespace Korrin::inline Utils::inline Helpers::EnumHelper
