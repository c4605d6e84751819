#pragma once

#include <cmath>

#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace PriorityCollections {

/// Below, at or above zero as `a` is below, equal to or above `b`.
inline int ComparePriorities(int a, int b) {
    return (a > b) - (a < b);
}

/// NaN is below every number.
inline int ComparePriorities(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(b) - std::isnan(a);
    return (a > b) - (a < b);
}

/// What a priority list sorts by its own comparison. It has no members: each kind of item compares in its own way.
class IPriorityItem : public virtual Object {};

/// An object with a whole-number priority.
class IIntPriorityItem : public virtual IPriorityItem {
public:
    virtual int ItemPriority() const = 0;
};

/// An object with a fractional priority.
class IFloatPriorityItem : public virtual IPriorityItem {
public:
    virtual float ItemPriority() const = 0;
};

/// Sorts with the highest priority first.
class AIntPriorityItem : public virtual IIntPriorityItem {
public:
    virtual int CompareTo(const IIntPriorityItem& other) const {
        return ComparePriorities(other.ItemPriority(), ItemPriority());
    }
    /// 0 for an object without a whole-number priority.
    int CompareTo(const Object& obj) const {
        const auto* other = dynamic_cast<const IIntPriorityItem*>(&obj);
        return other ? CompareTo(*other) : 0;
    }
};

/// Sorts with the lowest priority first.
class AFloatPriorityItem : public virtual IFloatPriorityItem {
public:
    virtual int CompareTo(const IFloatPriorityItem& other) const {
        return ComparePriorities(ItemPriority(), other.ItemPriority());
    }
    /// 0 for an object without a fractional priority.
    int CompareTo(const Object& obj) const {
        const auto* other = dynamic_cast<const IFloatPriorityItem*>(&obj);
        return other ? CompareTo(*other) : 0;
    }
};

/// Gives any value a priority; sorts with the lowest first.
template <class T, class Priority>
struct PriorityPair {
    int CompareTo(const PriorityPair& other) const { return ComparePriorities(ItemPriority, other.ItemPriority); }
    bool operator==(const PriorityPair&) const = default;

    T Item{};
    Priority ItemPriority{};
};

template <class T>
using IntPriorityItemT = PriorityPair<T, int>;
template <class T>
using FloatPriorityItemT = PriorityPair<T, float>;

}  // namespace PriorityCollections
}  // namespace Korrin
