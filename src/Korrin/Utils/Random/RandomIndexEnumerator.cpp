#include "Korrin/Utils/Random/RandomIndexEnumerator.h"

#include <algorithm>
#include <numeric>

#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin {

RandomIndexEnumerator::RandomIndexEnumerator(int length, IRandom* customRng)
    : _indices(std::max(length, 0)), _rng(&RandomExtensionMethods::GlobalRNGIfNull(customRng)) {
    Reset();
}

bool RandomIndexEnumerator::MoveNext() {
    if (_restLength <= 0) return false;
    int& drawn = _indices.at(_rng->NextInt(0, _restLength));
    _current = drawn;
    drawn = _indices[--_restLength];
    return true;
}

void RandomIndexEnumerator::Reset() {
    std::iota(_indices.begin(), _indices.end(), 0);
    _restLength = static_cast<int>(_indices.size());
    _current = 0;
}

}  // namespace Korrin
