#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// An authored or saved lookup table: a mapping in content and an object in JSON, in the order of its entries.
/// Reading JSON merges into it unless its field is marked `Replace()`.
template <class K, class V>
using SerializableDictionary = OrderedMap<K, V>;

/// Drops the entries whose key object is missing or destroyed.
template <AnyHandle K, class V>
void ClearNullKeys(SerializableDictionary<K, V>& dictionary) {
    dictionary.EraseIf([](const auto& entry) { return !entry.first; });
}

/// Adds the entries of `source`; a key that is there already keeps its value.
template <class K, class V>
void CopyValuesFrom(SerializableDictionary<K, V>& dictionary, const SerializableDictionary<K, V>& source) {
    for (const auto& entry : source) dictionary.insert(entry);
}

}  // namespace Korrin
