/*
 * Yields indices by shuffling one step at a time, so a walk that stops early spends draws on the
 * visited ones alone.
 */
#include "Korrin/Utils/Random/RandomIndexEnumerator.h"

#include <algorithm>
#include <numeric>

#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin::inline Utils::inline Helpers::inline Random {

template <class Index>
RandomIndexEnumeratorOf<Index>::RandomIndexEnumeratorOf(Index length, IRandom* customRng)
    : _indices(static_cast<size_t>(std::max<int>(length, 0))),
      _rng(&RandomExtensionMethods::GlobalRNGIfNull(customRng)) {
    Reset();
}

template <class Index>
bool RandomIndexEnumeratorOf<Index>::MoveNext() {
    if (_restLength <= 0) return false;
    Index& drawn = _indices.at(static_cast<size_t>(_rng->NextInt(0, _restLength)));
    // Copied out before the last unvisited index fills its slot. From 0 1 2 3, drawing slot 1
    // gives 1 and leaves 0 3 2.
    _current = drawn;
    drawn = _indices[--_restLength];
    return true;
}

template <class Index>
void RandomIndexEnumeratorOf<Index>::Reset() {
    // Refilled because the steps overwrite slots; the source is not rewound.
    std::iota(_indices.begin(), _indices.end(), Index(0));
    _restLength = static_cast<Index>(_indices.size());
    _current = 0;
}

template class RandomIndexEnumeratorOf<int>;
template class RandomIndexEnumeratorOf<uint16_t>;

}  // namespace Korrin::inline Utils::inline Helpers::inline Random
