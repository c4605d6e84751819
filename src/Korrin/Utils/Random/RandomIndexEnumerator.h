#pragma once

#include <iterator>
#include <vector>

#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin {

/// Visits 0 to length - 1 once each in random order, with one draw for each step. Without a source, the global one.
class RandomIndexEnumerator {
public:
    explicit RandomIndexEnumerator(int length, IRandom* customRng = nullptr);

    /// False once every index has been visited.
    bool MoveNext();
    int Current() const { return _current; }
    void Reset();

private:
    std::vector<int> _indices;  ///< The first `_restLength` are still to be visited.
    int _restLength = 0;
    int _current = 0;
    Ref<IRandom> _rng;
};

/// The same as a range. Each walk starts afresh, and draws only as far as it goes.
class RandomIndexEnumerable {
public:
    /// Walks the indices.
    class Iterator {
    public:
        using value_type = int;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(RandomIndexEnumerator indices) : _indices(std::move(indices)) { ++*this; }

        int operator*() const { return _indices.Current(); }
        Iterator& operator++() {
            _finished = !_indices.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _finished; }

    private:
        RandomIndexEnumerator _indices;
        bool _finished = false;
    };

    RandomIndexEnumerable(int length, IRandom* customRng) : _length(length), _rng(customRng) {}

    Iterator begin() const { return Iterator(RandomIndexEnumerator(_length, _rng.Get())); }
    std::default_sentinel_t end() const { return {}; }

private:
    int _length;
    Ref<IRandom> _rng;
};

}  // namespace Korrin
