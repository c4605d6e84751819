#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "Korrin/Prelude.h"

namespace Korrin {

/// What a search gives: handles and pointers can be null by themselves, anything else comes as an optional.
template <class T>
using Found = std::conditional_t<AnyHandle<T> || std::is_pointer_v<T>, T, std::optional<T>>;

inline namespace Core {
inline namespace Utils {
/// Searches and small transformations over any range. Searches stop at the first match.
namespace CollectionUtils {

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

/// A source given by pointer, which may be missing, rather than a range itself.
template <class Source>
concept SourcePointer = std::is_pointer_v<std::remove_cvref_t<Source>>;

template <std::ranges::range Range>
bool IsNullOrEmpty(Range&& source) {
    return std::ranges::begin(source) == std::ranges::end(source);
}
template <std::ranges::range Range>
bool IsNullOrEmpty(const Range* source) {
    return !source || IsNullOrEmpty(*source);
}
template <std::ranges::range Range>
const Range& EmptyIfNull(const Range* source) {
    static const Range EMPTY;
    return source ? *source : EMPTY;
}

/// `order` gives an element's key, or compares two elements and answers below, at or above zero.
template <class Range, class Order = std::identity>
bool IsOrdered(Range&& source, Order order = {}) {
    if constexpr (std::is_invocable_v<Order, ElementOf<Range>, ElementOf<Range>>) {
        return std::ranges::is_sorted(source,
                                      [&](const auto& next, const auto& last) { return order(last, next) > 0; });
    } else {
        return std::ranges::is_sorted(source, {}, order);
    }
}

/// A comparer has Compare(a, b), answering below, at or above zero. Without one, the elements' own order.
template <class Range, class Comparer>
    requires requires(const Comparer& comparer, const ElementOf<Range>& element) { comparer.Compare(element, element); }
bool IsOrdered(Range&& source, const Comparer* comparer) {
    if (!comparer) return IsOrdered(source);
    return IsOrdered(source, [comparer](const auto& a, const auto& b) { return comparer->Compare(a, b); });
}

/// -1 when there is none.
template <class Range, class T>
int IndexOf(Range&& source, const T& value) {
    int index = 0;
    for (const auto& element : source) {
        if (element == value) return index;
        ++index;
    }
    return -1;
}
template <class Range, class T>
std::optional<int> TryGetIndexOf(Range&& source, const T& value) {
    const int index = IndexOf(source, value);
    return index >= 0 ? std::optional(index) : std::nullopt;
}

namespace Detail {
template <class F>
inline constexpr bool IS_STD_FUNCTION = false;
template <class Signature>
inline constexpr bool IS_STD_FUNCTION<std::function<Signature>> = true;

/// Only a function pointer or a std::function can be empty; a lambda never is.
template <class F>
bool IsMissing(const F& function) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IS_STD_FUNCTION<F>) {
        return function == nullptr;
    } else {
        return false;
    }
}
}  // namespace Detail

/// What `resultGetter` makes of the first element that `predicate` accepts. A missing predicate or getter finds
/// nothing, without walking the source.
template <class Range, class Predicate, class Getter = std::identity>
    requires(!SourcePointer<Range>)
auto TryGetFirst(Range&& source, Predicate predicate, Getter resultGetter = {}) {
    using Result = Found<std::remove_cvref_t<std::invoke_result_t<Getter, std::ranges::range_reference_t<Range>&>>>;
    if (Detail::IsMissing(predicate) || Detail::IsMissing(resultGetter)) return Result();
    for (auto&& element : source) {
        if (std::invoke(predicate, element)) return Result(std::invoke(resultGetter, element));
    }
    return Result();
}
/// The first element, or the default value of an empty source: without a condition the search always answers.
template <class Range>
    requires(!SourcePointer<Range>)
auto TryGetFirst(Range&& source) {
    using Element = std::remove_cvref_t<std::ranges::range_reference_t<Range>>;
    for (auto&& element : source) return Found<Element>(element);
    return Found<Element>(Element{});
}
template <class Range, class Predicate, class Getter = std::identity>
    requires(!SourcePointer<Range>)
auto TryGetLast(Range&& source, Predicate predicate, Getter resultGetter = {}) {
    return TryGetFirst(source | std::views::reverse, predicate, resultGetter);
}

// A missing source finds nothing, with or without a condition.
template <std::ranges::range Range, class Predicate, class Getter = std::identity>
auto TryGetFirst(Range* source, Predicate predicate, Getter resultGetter = {}) {
    using Result = decltype(TryGetFirst(*source, predicate, resultGetter));
    return source ? TryGetFirst(*source, std::move(predicate), std::move(resultGetter)) : Result();
}
template <std::ranges::range Range>
auto TryGetFirst(Range* source) {
    using Result = decltype(TryGetFirst(*source));
    return source ? TryGetFirst(*source) : Result();
}
template <std::ranges::range Range, class Predicate, class Getter = std::identity>
auto TryGetLast(Range* source, Predicate predicate, Getter resultGetter = {}) {
    using Result = decltype(TryGetLast(*source, predicate, resultGetter));
    return source ? TryGetLast(*source, std::move(predicate), std::move(resultGetter)) : Result();
}

/// The living objects of a range of handles or pointers that are a `T`, as `T&`, lazily.
template <class T, class Range>
auto OfType(Range&& source) {
    const auto cast = [](const auto& element) { return element ? Cast<T>(&*element) : nullptr; };
    return std::forward<Range>(source) | std::views::transform(cast) |
           std::views::filter([](const T* object) { return object != nullptr; }) |
           std::views::transform([](T* object) -> T& { return *object; });
}
/// The first object that is a `T` and that `predicate`, given a `T&`, accepts.
template <class T, class Range, class Predicate>
    requires(!SourcePointer<Range>)
T* TryGetFirstT(Range&& source, Predicate predicate) {
    return TryGetFirst(OfType<T>(source), predicate, [](T& object) { return &object; });
}
/// A missing source has none.
template <class T, std::ranges::range Range, class Predicate>
T* TryGetFirstT(Range* source, Predicate predicate) {
    return source ? TryGetFirstT<T>(*source, std::move(predicate)) : nullptr;
}

template <class List>
bool IsIndexInRange(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}
/// A missing list has no index in range.
template <class List>
bool IsIndexInRange(List* list, int index) {
    return list && IsIndexInRange(*list, index);
}
template <class List>
Found<ElementOf<List>> TryGetAtIndex(const List& list, int index) {
    if (!IsIndexInRange(list, index)) return {};
    return list[index];
}
/// An index beyond either end reads that end. An empty list has no end to read, and throws.
template <class List>
decltype(auto) GetClamp(const List& list, int index) {
    if (std::empty(list)) throw std::out_of_range("An empty list has no element to clamp to");
    return list[std::clamp(index, 0, static_cast<int>(std::size(list)) - 1)];
}
/// GetClamp: only a missing list finds nothing.
template <class List>
Found<ElementOf<List>> TryGetClamp(const List& list, int index) {
    return Found<ElementOf<List>>(GetClamp(list, index));
}
/// A missing list has nothing to give.
template <class List>
Found<ElementOf<List>> TryGetAtIndex(List* list, int index) {
    return list ? TryGetAtIndex(*list, index) : Found<ElementOf<List>>();
}
template <class List>
Found<ElementOf<List>> TryGetClamp(List* list, int index) {
    return list ? TryGetClamp(*list, index) : Found<ElementOf<List>>();
}
/// A missing list reads as the default value.
template <class List>
ElementOf<List> GetClamp(List* list, int index) {
    return list ? GetClamp(*list, index) : ElementOf<List>();
}
template <class List>
bool TrySetValue(List& list, int index, ElementOf<List> element) {
    if (!IsIndexInRange(list, index)) return false;
    list[index] = std::move(element);
    return true;
}

namespace Detail {
/// The elements of a source that a filter accepts, found anew at every walk; a missing filter accepts them all.
/// Unlike the standard filter view it remembers no first match, so a source that changed between two walks, or
/// moved its elements, is read as it now is.
template <std::ranges::view Source, class Predicate>
class FilteredSequence : public std::ranges::view_interface<FilteredSequence<Source, Predicate>> {
public:
    class Iterator {
    public:
        using Base = std::ranges::iterator_t<Source>;
        using value_type = std::ranges::range_value_t<Source>;
        using difference_type = std::ranges::range_difference_t<Source>;

        Iterator() = default;
        Iterator(const FilteredSequence* sequence, Base at) : _sequence(sequence), _at(std::move(at)) { Skip(); }

        decltype(auto) operator*() const { return *_at; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }
        bool operator==(std::default_sentinel_t) const { return _at == std::ranges::end(_sequence->_source); }

    private:
        void Skip() {
            const Predicate& filter = *_sequence->_filter;
            while (_at != std::ranges::end(_sequence->_source) && !IsMissing(filter) && !std::invoke(filter, *_at))
                ++_at;
        }

        const FilteredSequence* _sequence = nullptr;
        Base _at{};
    };

    FilteredSequence() = default;
    FilteredSequence(Source source, Predicate filter)
        : _source(std::move(source)), _filter(std::make_shared<const Predicate>(std::move(filter))) {}

    Iterator begin() const { return Iterator(this, std::ranges::begin(_source)); }
    std::default_sentinel_t end() const { return {}; }

private:
    mutable Source _source;                    ///< Some views can only be walked as non-const.
    std::shared_ptr<const Predicate> _filter;  ///< Shared, so that the sequence can be copied and assigned.
};
}  // namespace Detail

/// Lazy: nothing is read until it is walked, and each walk reads the source anew. A missing filter accepts all.
template <std::ranges::forward_range Range, class Predicate>
auto Filter(Range&& source, Predicate filter) {
    using Source = std::views::all_t<Range>;
    return Detail::FilteredSequence<Source, Predicate>(std::views::all(std::forward<Range>(source)), std::move(filter));
}
/// The elements that are a TTarget, as TTarget, which the filter accepts; null elements never are.
template <class TTarget, class Range, class Predicate>
auto Filter(Range&& source, Predicate filter) {
    return Filter(OfType<TTarget>(std::forward<Range>(source)), std::move(filter));
}
/// The elements that a filter of their base TParent accepts; every element stays itself.
template <class TParent, class Range, class Predicate>
auto FilterT(Range&& source, Predicate filter) {
    return Filter(std::forward<Range>(source), std::move(filter));
}

/// `action` takes the element, or the element and its index.
template <class Range, class Action>
void ForEach(Range&& source, Action action) {
    [[maybe_unused]] int index = 0;
    for (auto&& element : source) {
        if constexpr (std::is_invocable_v<Action, decltype(element), int>) {
            action(element, index++);
        } else {
            std::invoke(action, element);
        }
    }
}

/// Lengthens to `count` with copies of `value`; never shortens. The list comes and goes as a value, so there is no
/// missing list to hand back unchanged: a caller without one pads an empty list.
template <class T>
std::vector<T> Pad(std::vector<T> source, int count, const std::type_identity_t<T>& value) {
    if (count > std::ssize(source)) source.resize(count, value);
    return source;
}

/// The same elements, each as many times, in any order.
template <class A, class B>
bool HasSameContentsAs(const A& source, const B& other) {
    return std::is_permutation(std::begin(source), std::end(source), std::begin(other), std::end(other));
}

/// Throws when `listB` is the shorter.
template <class A, class B>
std::vector<std::pair<A, B>> Pack(const std::vector<A>& listA, const std::vector<B>& listB) {
    std::vector<std::pair<A, B>> pairs;
    pairs.reserve(listA.size());
    for (const A& first : listA) pairs.emplace_back(first, listB.at(pairs.size()));
    return pairs;
}
template <class A, class B>
std::pair<std::vector<A>, std::vector<B>> Unpack(const std::vector<std::pair<A, B>>& pairs) {
    const auto firsts = std::views::keys(pairs);
    const auto seconds = std::views::values(pairs);
    return {std::vector<A>(firsts.begin(), firsts.end()), std::vector<B>(seconds.begin(), seconds.end())};
}

}  // namespace CollectionUtils

/// Standard views are ranges like any other, so the same `ForEach` and `TryGetFirst` serve them.
namespace ValueEnumerableUtils = CollectionUtils;
}  // namespace Utils
}  // namespace Core

}  // namespace Korrin
