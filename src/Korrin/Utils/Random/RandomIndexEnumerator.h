#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin::inline Utils::inline Helpers::inline Random {

/// Visits 0 to length - 1 once each in random order, with one draw for each step. Without a source, the global one.
/// `Index` is int, or a 16-bit index for short lists.
template <class Index>
class RandomIndexEnumeratorOf {
public:
    explicit RandomIndexEnumeratorOf(Index length, IRandom* customRng = nullptr);

    /// False once every index has been visited.
    bool MoveNext();
    Index Current() const { return _current; }
    void Reset();

private:
    std::vector<Index> _indices;  ///< The first `_restLength` are still to be visited.
    Index _restLength = 0;
    Index _current = 0;
    Ref<IRandom> _rng;
};

using RandomIndexEnumerator = RandomIndexEnumeratorOf<int>;
using RandomUshortIndexEnumerator = RandomIndexEnumeratorOf<uint16_t>;

/// The same as a range. Each walk starts afresh, and draws only as far as it goes.
template <class Index>
class RandomIndexEnumerableOf {
public:
    /// Walks the indices.
    class Iterator {
    public:
        using value_type = Index;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(RandomIndexEnumeratorOf<Index> indices) : _indices(std::move(indices)) { ++*this; }

        Index operator*() const { return _indices.Current(); }
        Iterator& operator++() {
            _finished = !_indices.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _finished; }

    private:
        RandomIndexEnumeratorOf<Index> _indices;
        bool _finished = false;
    };

    RandomIndexEnumerableOf(Index length, IRandom* customRng) : _length(length), _rng(customRng) {}

    Iterator begin() const { return Iterator(RandomIndexEnumeratorOf<Index>(_length, _rng.Get())); }
    std::default_sentinel_t end() const { return {}; }

private:
    Index _length;
    Ref<IRandom> _rng;
};

using RandomIndexEnumerable = RandomIndexEnumerableOf<int>;
using RandomUshortIndexEnumerable = RandomIndexEnumerableOf<uint16_t>;

extern template class RandomIndexEnumeratorOf<int>;
extern template class RandomIndexEnumeratorOf<uint16_t>;

}  // namespace Korrin::inline Utils::inline Helpers::inline Random
