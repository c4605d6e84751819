#pragma once

// A kind of tower comes untyped, as ARedadDefinition<>, and bound to the config of its attachment, as
// ARedadDefinition<TConfig>. Headers that only point at one include this rather than the whole class.

namespace Entities {

template <class TConfig = void>
class ARedadDefinition;

}  // namespace Entities
