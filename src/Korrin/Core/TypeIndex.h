#pragma once

#include <cstddef>

namespace Korrin {

/// For TYPE_INDEX alone.
size_t NextTypeIndex();

/// A small number of T's own, with which a table keyed by type is a plain array. The linker decides the numbers, so
/// never store one or iterate in their order.
template <class T>
inline const size_t TYPE_INDEX = NextTypeIndex();

}  // namespace Korrin
