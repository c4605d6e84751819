/*
 * Gives a container read-only access by index and builds iteration on top of it: the iterator
 * keeps a list pointer and a place, and each dereference goes through the virtual operator[].
 */
#pragma once

#include <cstddef>
#include <iterator>

#include "Korrin/Prelude.h"

namespace Korrin {

/// Elements by their place, 0 first, that the holder lets others read but not change. A range-for walks them.
template <class T>
class IReadOnlyList {
public:
    virtual ~IReadOnlyList() = default;

    virtual int Count() const = 0;
    virtual const T& operator[](int index) const = 0;

    // Does not own the list, which must outlive it; a default-made one has no list and must not be
    // dereferenced.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const IReadOnlyList* list, int index) : _list(list), _index(index) {}

        const T& operator*() const { return (*_list)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++_index;
            return before;
        }
        // Compares places only, so the comparison means something just for iterators of the same
        // list.
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const IReadOnlyList* _list = nullptr;
        int _index = 0;
    };

    Iterator begin() const { return {this, 0}; }
    // Count is taken once per call, so a range-for does not notice a length that changes during
    // the walk.
    Iterator end() const { return {this, Count()}; }

protected:
    // Protected, so that copies are made through the derived class and not through a reference to
    // this base.
    IReadOnlyList() = default;
    IReadOnlyList(const IReadOnlyList&) = default;
    IReadOnlyList& operator=(const IReadOnlyList&) = default;
};

}  // namespace Korrin
