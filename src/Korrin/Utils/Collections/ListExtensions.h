#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Korrin/Utils/Collections/CollectionUtils.h"

namespace Korrin::inline Utils::inline Helpers {

namespace ListHelper {

/// For lists of handles or pointers; nulls go too, and are counted. A removal list shorter than the source takes one
/// element for each of its entries; any other takes every match.
template <class T>
int RemoveUnion(std::vector<T>& srcList, const std::vector<T>& itemsToRemoveList) {
    if (srcList.empty() || itemsToRemoveList.empty()) return 0;
    if (itemsToRemoveList.size() < srcList.size()) {
        for (const T& item : itemsToRemoveList) {
            if (const auto index = CollectionUtils::TryGetIndexOf(srcList, item)) srcList[*index] = nullptr;
        }
    } else {
        for (T& element : srcList) {
            if (CollectionUtils::IndexOf(itemsToRemoveList, element) >= 0) element = nullptr;
        }
    }
    return static_cast<int>(std::erase_if(srcList, [](const T& element) { return !element; }));
}
/// A missing list on either side removes nothing.
template <class T>
int RemoveUnion(std::vector<T>* srcList, const std::vector<T>* itemsToRemoveList) {
    return srcList && itemsToRemoveList ? RemoveUnion(*srcList, *itemsToRemoveList) : 0;
}

}  // namespace ListHelper

/// Changes to lists, in place.
namespace ListExtensions {

using CollectionUtils::IsIndexInRange;

template <class T>
int RemoveUnion(std::vector<T>& srcList, const std::vector<T>& itemsToRemoveList) {
    return ListHelper::RemoveUnion(srcList, itemsToRemoveList);
}
template <class T>
int RemoveUnion(std::vector<T>* srcList, const std::vector<T>* itemsToRemoveList) {
    return ListHelper::RemoveUnion(srcList, itemsToRemoveList);
}

/// Ascending, in place; equal elements may change places. `comparison` answers below, at or above zero.
template <class List, class Comparison>
void Sort(List& list, Comparison comparison) {
    std::ranges::sort(list, [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
}

/// Skips empty actions. It walks a copy, so an action may change the list.
template <class Action>
void InvokeAll(std::vector<Action> actions) {
    for (const Action& action : actions) {
        if (action) action();
    }
}

/// A missing list has nothing to call.
template <class Action>
void InvokeAll(const std::vector<Action>* actions) {
    if (actions) InvokeAll(*actions);
}

template <class T>
void SetCount(std::vector<T>& list, int count) {
    list.resize(std::max(count, 0));
}

/// Moves one element; those in between close up.
template <class List>
void Shift(List& list, int fromIndex, int toIndex) {
    if (fromIndex == toIndex) return;
    if (!IsIndexInRange(list, fromIndex) || !IsIndexInRange(list, toIndex)) {
        throw std::out_of_range("Cannot shift an element from or to a place outside the list");
    }
    const auto from = std::begin(list) + fromIndex, to = std::begin(list) + toIndex;
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

/// The same length and the same distinct elements, however often each occurs.
template <class T>
bool ListsEqual(const std::vector<T>& a, const std::vector<T>& b) {
    const auto includes = [](const std::vector<T>& whole, const std::vector<T>& part) {
        return std::ranges::all_of(part, [&](const T& item) { return CollectionUtils::IndexOf(whole, item) >= 0; });
    };
    return a.size() == b.size() && includes(a, b) && includes(b, a);
}
/// A missing list equals only another missing one.
template <class T>
bool ListsEqual(const std::vector<T>* a, const std::vector<T>* b) {
    if (a == b) return true;
    return a && b && ListsEqual(*a, *b);
}

}  // namespace ListExtensions

/// Builds new lists from old ones. A matrix is a list of columns.
namespace ArrayHelper {

using CollectionUtils::IsIndexInRange;

template <class T>
std::vector<T> ConcatArrays(std::vector<T> array1, const std::vector<T>& array2) {
    array1.insert(array1.end(), array2.begin(), array2.end());
    return array1;
}
template <class T>
std::vector<T> PrependToArray(const std::vector<T>& array, const std::type_identity_t<T>& item) {
    return ConcatArrays<T>({item}, array);
}
template <class T>
std::vector<T> AppendToArray(std::vector<T> array, const std::type_identity_t<T>& item) {
    array.push_back(item);
    return array;
}

template <class T>
std::vector<T> GetColumn(const std::vector<std::vector<T>>& matrix, int columnNumber) {
    return matrix.at(columnNumber);
}
template <class T>
std::vector<T> GetRow(const std::vector<std::vector<T>>& matrix, int rowNumber) {
    std::vector<T> row;
    for (const auto& column : matrix) row.push_back(column.at(rowNumber));
    return row;
}

}  // namespace ArrayHelper

/// For collections that may not have been made yet; any other is emptied in place, and keeps the room it has, so that
/// whoever refers to it goes on seeing it and refilling it does not allocate again.
namespace CollectionHelper {

template <class Collection>
Collection& ClearOrCreateNew(std::optional<Collection>& collection) {
    if (!collection) return collection.emplace();
    if constexpr (requires { collection->clear(); }) {
        collection->clear();
    } else {
        *collection = Collection();
    }
    return *collection;
}

}  // namespace CollectionHelper

}  // namespace Korrin::inline Utils::inline Helpers
