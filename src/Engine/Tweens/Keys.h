#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// What curves, gradients and clip tracks share: a list of keys that each have a Time.
namespace Engine::Keys {

/// The two keys around a time, and how far between them it lies. Outside the keys both are the nearest one.
template <class Key>
struct Span {
    const Key& From;
    const Key& To;
    float Share;
};

/// `keys` is sorted and not empty.
template <class Key>
Span<Key> Around(const std::vector<Key>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
    if (next == keys.begin()) return {*next, *next, 0};
    const Key& last = *(next - 1);
    if (next == keys.end()) return {last, last, 0};
    return {last, *next, (time - last.Time) / (next->Time - last.Time)};
}

template <class Key>
void Sort(std::vector<Key>& keys) {
    std::ranges::stable_sort(keys, {}, &Key::Time);
}

/// The time of one of `count` keys that are spread evenly over 0..1.
inline float EvenTime(size_t index, size_t count) {
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
}

}  // namespace Engine::Keys
