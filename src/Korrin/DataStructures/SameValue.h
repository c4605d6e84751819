#pragma once

#include <cmath>
#include <concepts>
#include <vector>

namespace Korrin {

/// Whether writing `b` over `a` is no change. NaN is the same as NaN; a value without `==` always counts as new.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::floating_point<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

/// Lists go by identity: handing over another list is a change, whatever it holds.
template <class T>
bool SameValue(const std::vector<T>& a, const std::vector<T>& b) {
    return &a == &b;
}

}  // namespace Korrin
