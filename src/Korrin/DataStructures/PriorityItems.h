#pragma once

#include <cmath>
#include <type_traits>

#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace DataStructures {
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

template <class T = void>
class IPriorityItem;
template <class T = void>
class IIntPriorityItem;
template <class T = void>
class IFloatPriorityItem;
template <class T = void>
class AIntPriorityItem;
template <class T = void>
class AFloatPriorityItem;

/// What a priority list sorts by its own comparison. It has no members: each kind of item compares in its own way.
/// IPriorityItem<T> is one that also compares with a T.
template <>
class IPriorityItem<void> : public virtual Object {};

template <class T>
class IPriorityItem : public virtual IPriorityItem<> {};

/// An object with a whole-number priority; IIntPriorityItem<T> also compares with a T.
template <>
class IIntPriorityItem<void> : public virtual IPriorityItem<> {
public:
    virtual int ItemPriority() const = 0;
};

template <class T>
class IIntPriorityItem : public virtual IIntPriorityItem<>, public virtual IPriorityItem<T> {
public:
    virtual int CompareTo(const T& other) const = 0;
};

/// An object with a fractional priority; IFloatPriorityItem<T> also compares with a T.
template <>
class IFloatPriorityItem<void> : public virtual IPriorityItem<> {
public:
    virtual float ItemPriority() const = 0;
};

template <class T>
class IFloatPriorityItem : public virtual IFloatPriorityItem<>, public virtual IPriorityItem<T> {
public:
    virtual int CompareTo(const T& other) const = 0;
};

/// Sorts with the highest priority first.
template <>
class AIntPriorityItem<void> : public virtual IIntPriorityItem<> {
public:
    virtual int CompareTo(const IIntPriorityItem<>& other) const {
        return ComparePriorities(other.ItemPriority(), ItemPriority());
    }
    /// 0 for an object without a whole-number priority.
    virtual int CompareTo(const Object& obj) const {
        const auto* other = dynamic_cast<const IIntPriorityItem<>*>(&obj);
        return other ? CompareTo(*other) : 0;
    }
};

/// The same for items that are a T, such as the effects of one system.
template <class T>
class AIntPriorityItem : public AIntPriorityItem<>, public virtual IIntPriorityItem<T> {
public:
    using AIntPriorityItem<>::CompareTo;
    int CompareTo(const T& other) const override {
        return AIntPriorityItem<>::CompareTo(static_cast<const IIntPriorityItem<>&>(other));
    }
};

/// Sorts with the lowest priority first.
template <>
class AFloatPriorityItem<void> : public virtual IFloatPriorityItem<> {
public:
    virtual int CompareTo(const IFloatPriorityItem<>& other) const {
        return ComparePriorities(ItemPriority(), other.ItemPriority());
    }
    /// 0 for an object without a fractional priority.
    virtual int CompareTo(const Object& obj) const {
        const auto* other = dynamic_cast<const IFloatPriorityItem<>*>(&obj);
        return other ? CompareTo(*other) : 0;
    }
};

template <class T>
class AFloatPriorityItem : public AFloatPriorityItem<>, public virtual IFloatPriorityItem<T> {
public:
    using AFloatPriorityItem<>::CompareTo;
    int CompareTo(const T& other) const override {
        return AFloatPriorityItem<>::CompareTo(static_cast<const IFloatPriorityItem<>&>(other));
    }
};

/// Gives any value a priority; sorts with the lowest first.
template <class T, class Priority>
struct PriorityPair {
    /// The kind of object item that a pair compares with: one with a priority of the same type.
    using Kind = std::conditional_t<std::is_same_v<Priority, int>, IIntPriorityItem<>, IFloatPriorityItem<>>;

    int CompareTo(const PriorityPair& other) const { return ComparePriorities(ItemPriority, other.ItemPriority); }
    /// 0 when no item is given.
    int CompareTo(const Kind* priorityItem) const {
        return priorityItem ? ComparePriorities(ItemPriority, priorityItem->ItemPriority()) : 0;
    }
    /// 0 for an object without a priority of the same type.
    int CompareTo(const Object& obj) const { return CompareTo(dynamic_cast<const Kind*>(&obj)); }
    bool operator==(const PriorityPair&) const = default;

    T Item{};
    Priority ItemPriority{};
};

template <class T>
using IntPriorityItemT = PriorityPair<T, int>;
template <class T>
using FloatPriorityItemT = PriorityPair<T, float>;

}  // namespace PriorityCollections
}  // namespace DataStructures
}  // namespace Korrin
