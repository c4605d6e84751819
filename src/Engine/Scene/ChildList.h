#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"

namespace Engine {

class SceneObject;

/// The children of an object, or the roots of a scene, in order. It reads like a vector, and takes an element out by
/// moving the shorter side: lists that fill at one end and empty at the other, such as the folder of a pool's shots,
/// stay cheap however long they grow.
class ChildList {
public:
    using value_type = Ref<SceneObject>;
    using const_iterator = const value_type*;
    using iterator = const_iterator;

    const_iterator begin() const { return _slots.data() + _first; }
    const_iterator end() const { return _slots.data() + _slots.size(); }
    size_t size() const { return _slots.size() - _first; }
    bool empty() const { return size() == 0; }
    const value_type& operator[](size_t index) const { return _slots[_first + index]; }
    const value_type& at(size_t index) const {
        if (index >= size()) throw std::out_of_range("ChildList::at");
        return (*this)[index];
    }
    const value_type& front() const { return (*this)[0]; }
    const value_type& back() const { return _slots.back(); }
    /// A copy, which a loop may walk while it changes the hierarchy.
    std::vector<value_type> ToVector() const { return {begin(), end()}; }
    /// Where `child` lies, or size() if it is not here. `place` is what push_back or insert gave for it, which holds
    /// until the child is moved: by an insertion before it, or by a removal between it and the middle. So one deep in a
    /// long list, where a search would take longest, is mostly found at once.
    size_t IndexOf(const SceneObject* child, size_t place) const {
        if (place >= _first && place < _slots.size() && _slots[place].Get() == child) return place - _first;
        // Looked for from both ends at once, as the erase moves the shorter side.
        for (size_t front = 0, back = size(); front < back; ++front, --back) {
            if ((*this)[front].Get() == child) return front;
            if ((*this)[back - 1].Get() == child) return back - 1;
        }
        return size();
    }

    /// Both give the place of the child, for IndexOf.
    size_t push_back(value_type child) {
        Reclaim();
        _slots.push_back(std::move(child));
        return _slots.size() - 1;
    }
    size_t insert(size_t index, value_type child) {
        Reclaim();
        _slots.insert(_slots.begin() + static_cast<ptrdiff_t>(_first + index), std::move(child));
        return _first + index;
    }
    void erase(size_t index) {
        const auto at = _slots.begin() + static_cast<ptrdiff_t>(_first + index);
        if (index >= size() / 2) {
            _slots.erase(at);
            return;
        }
        std::move_backward(begin_(), at, at + 1);
        _slots[_first++] = nullptr;
    }

private:
    std::vector<value_type>::iterator begin_() { return _slots.begin() + static_cast<ptrdiff_t>(_first); }
    /// Gives the emptied front back once it is as long as the rest, which keeps each removal cheap on average.
    void Reclaim() {
        if (_first == 0 || _first < size()) return;
        _slots.erase(_slots.begin(), begin_());
        _first = 0;
    }

    std::vector<value_type> _slots;
    size_t _first = 0;  ///< The slots before it are empty.
};

}  // namespace Engine
