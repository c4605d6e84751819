#pragma once

#include <compare>

#include "Entities/Prelude.h"

namespace Entities {

/// Ranks the definitions of the deriving class T by its `SortIndex()`. Objects and `Ref`s order with <, >, <= and >=;
/// none is below every definition, and equal indexes are level. `==` on handles still asks for the same object.
template <class T>
class ISortIndexComparable {
public:
    static int Compare(const T* a, const T* b) {
        if (!a || !b) return (a != nullptr) - (b != nullptr);
        return (a->SortIndex() > b->SortIndex()) - (a->SortIndex() < b->SortIndex());
    }
    /// 1 for anything that is not a T.
    int CompareTo(const Object* other) const { return Compare(static_cast<const T*>(this), Cast<T>(other)); }

    friend std::weak_ordering operator<=>(const T& a, const T& b) { return Compare(&a, &b) <=> 0; }
    friend std::weak_ordering operator<=>(const Ref<T>& a, const Ref<T>& b) { return Compare(a.Get(), b.Get()) <=> 0; }
};

}  // namespace Entities
