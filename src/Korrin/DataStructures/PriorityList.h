#pragma once

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <ranges>
#include <utility>
#include <vector>

#include "Engine/Core/EngineLocal.h"
#include "Korrin/DataStructures/PriorityItems.h"

namespace Korrin {
inline namespace DataStructures {
inline namespace PriorityCollections {

/// A list that keeps itself sorted by its items' `int CompareTo(other)`. T is a value, or a handle to an object.
/// Among equals a new item goes before the first that the search meets, which is not the order of adding; battles
/// depend on that order, so the search must stay as it is.
template <class T>
class APriorityList {
public:
    APriorityList() = default;
    /// Empty, with room for `capacity` items.
    explicit APriorityList(size_t capacity) { _items.reserve(capacity); }
    /// Holds every item, missing ones too, each placed by the sorted insertion.
    explicit APriorityList(std::initializer_list<T> items) {
        for (const T& item : items) Add(item);
    }
    template <std::ranges::input_range Range>
        requires std::convertible_to<std::ranges::range_reference_t<Range>, T>
    explicit APriorityList(const Range& items) {
        for (const T& item : items) Add(item);
    }
    APriorityList(const APriorityList&) = default;
    APriorityList& operator=(const APriorityList&) = default;
    APriorityList(APriorityList&&) noexcept = default;
    APriorityList& operator=(APriorityList&&) noexcept = default;
    virtual ~APriorityList() = default;

    void Add(T item) {
        const auto place = begin() + PlaceFor(item);
        _items.insert(place, std::move(item));
    }
    /// Skips missing objects.
    template <class Range>
    void AddRange(const Range& items) {
        for (const T& item : items) {
            if (!IsMissing(item)) Add(item);
        }
    }

    /// An insert at a place would break the order, so the list has none: a call does not compile.
    template <class... Args>
    void Insert(Args&&...) {
        static_assert(sizeof...(Args) == 0, "Insert not allowed in PriorityList!");
    }
    template <class... Args>
    void InsertRange(Args&&...) {
        static_assert(sizeof...(Args) == 0, "Insert not allowed in PriorityList!");
    }

    /// Takes out the first item that is `==`.
    template <class U>
    bool Remove(const U& item) {
        const auto found = std::find(begin(), end(), item);
        if (found == end()) return false;
        _items.erase(found);
        return true;
    }
    void RemoveAt(size_t index) { _items.erase(begin() + index); }
    template <class Predicate>
    size_t RemoveAll(Predicate predicate) {
        return std::erase_if(_items, predicate);
    }
    template <class U>
    bool Contains(const U& item) const {
        return std::find(begin(), end(), item) != end();
    }

    const std::vector<T>& Items() const { return _items; }
    const T& operator[](size_t index) const { return _items[index]; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    size_t capacity() const { return _items.capacity(); }
    void reserve(size_t count) { _items.reserve(count); }
    void clear() { _items.clear(); }

protected:
    /// The list's declared order of two items. The sorted insertion goes by the items' own comparison, whatever this
    /// says.
    virtual int Compare(const T& item1, const T& item2) const = 0;
    static int CompareItems(const T& item1, const T& item2) {
        if (IsMissing(item1) || IsMissing(item2)) return IsMissing(item2) - IsMissing(item1);
        if constexpr (AnyHandle<T> || std::is_pointer_v<T>) {
            return item1->CompareTo(*item2);
        } else {
            return item1.CompareTo(item2);
        }
    }

    std::vector<T> _items;

private:
    static bool IsMissing(const T& item) {
        if constexpr (AnyHandle<T> || std::is_pointer_v<T>) return !item;
        return false;
    }

    std::ptrdiff_t PlaceFor(const T& item) const {
        std::ptrdiff_t lower = 0;
        std::ptrdiff_t upper = std::ssize(_items) - 1;
        while (lower <= upper) {
            const std::ptrdiff_t probe = lower + (upper - lower) / 2;
            const int order = CompareItems(_items[probe], item);
            if (order == 0) return probe;
            if (order < 0) {
                lower = probe + 1;
            } else {
                upper = probe - 1;
            }
        }
        return lower;
    }
};

/// Ordered by the items' own comparison.
template <class T>
class PriorityList : public APriorityList<T> {
public:
    using APriorityList<T>::APriorityList;
    PriorityList(std::initializer_list<T> items) : APriorityList<T>(items) {}

protected:
    int Compare(const T& item1, const T& item2) const override { return this->CompareItems(item1, item2); }
};

/// A priority list for the span of one operation. It borrows its storage from a pool, and so seldom allocates.
template <class T>
class TempPriorityList : public PriorityList<T> {
public:
    static constexpr size_t MaxCapacity = 512;
    static constexpr size_t MAX_IDLE = 10;

    explicit TempPriorityList(size_t capacity = 0) {
        {
            const std::scoped_lock lock(_poolLock);
            if (!_pool->empty()) {
                this->_items = std::move(_pool->back());
                _pool->pop_back();
            }
        }
        this->reserve(capacity);
    }
    /// Holds `items`, each placed by the sorted insertion.
    template <std::ranges::range Range>
    explicit TempPriorityList(const Range& items) : TempPriorityList() {
        for (const T& item : items) this->Add(item);
    }
    TempPriorityList(const TempPriorityList&) = delete;
    TempPriorityList& operator=(const TempPriorityList&) = delete;
    ~TempPriorityList() { Dispose(); }

    /// A list with room for `count` items.
    static TempPriorityList GetList(size_t count = 0) { return TempPriorityList(count); }
    template <std::ranges::range Range>
    static TempPriorityList GetList(const Range& items) {
        return TempPriorityList(items);
    }

    /// Empties the list and gives its storage back to the pool before the list goes out of scope; a list that grew
    /// past MaxCapacity is let go instead, so that the pool never holds large buffers.
    void Dispose() {
        this->clear();
        if (this->capacity() <= MaxCapacity) {
            const std::scoped_lock lock(_poolLock);
            auto* pool = _pool.IfMade();
            if (pool && pool->size() < MAX_IDLE) pool->push_back(std::move(this->_items));
        }
        this->_items = {};
    }

    /// The pool is made at its first use; nothing needs to prepare it.
    static void Initialize() {}
    /// Kept for callers that report on the pools; the pool has nothing to report.
    static void PrintCapacities() {}

private:
    static inline EngineLocal<std::vector<std::vector<T>>> _pool;
    /// Taking and giving back may happen on any thread, each list being used by one.
    static inline std::mutex _poolLock;
};

/// Objects with a whole-number priority, placed by their own comparison (the highest first). Its declared order is by
/// priority, the lowest first.
template <class T>
class IntPriorityList : public APriorityList<Ref<T>> {
public:
    using APriorityList<Ref<T>>::APriorityList;
    IntPriorityList() = default;
    IntPriorityList(std::initializer_list<Ref<T>> items) : APriorityList<Ref<T>>(items) {}

protected:
    int Compare(const Ref<T>& item1, const Ref<T>& item2) const override {
        return ComparePriorities(item1->ItemPriority(), item2->ItemPriority());
    }
};
template <class T>
using IntPriorityListT = PriorityList<IntPriorityItemT<T>>;
template <class T>
using FloatPriorityListT = PriorityList<FloatPriorityItemT<T>>;
template <class T>
using TempFloatPriorityListT = TempPriorityList<FloatPriorityItemT<T>>;

}  // namespace PriorityCollections
}  // namespace DataStructures
}  // namespace Korrin
