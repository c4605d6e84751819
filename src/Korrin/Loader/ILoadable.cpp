/*
 * Keeps a set of types as a list of addresses, so membership is a linear search by identity.
 */
#include "Korrin/Loader/ILoadable.h"

#include <algorithm>

namespace Korrin {

void TypeSet::Add(const Type& type) {
    if (!Contains(type)) _types.push_back(&type);
}

void TypeSet::Add(const TypeSet& types) {
    for (const Type* type : types) Add(*type);
}

bool TypeSet::Contains(const Type& type) const {
    return std::ranges::find(_types, &type) != _types.end();
}

}  // namespace Korrin
