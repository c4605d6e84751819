#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "Engine/Core/Ref.h"

namespace Engine {

class SceneObject;

/// The children of an object, or the roots of a scene, in order. It reads like a vector. Each child knows its slot
/// (`SceneObject::_siblingPlace`), so taking one out only empties that slot, whatever the list's length: the folder of
/// a busy pool takes and gives back thousands a second. The empty slots are closed up, and the places told again,
/// when the list next grows, once they are as many as the children, so each removal stays cheap on average; a loop
/// over the children that takes some out, or asks for indices, meets no moved slot. Until then an index is counted.
class ChildList {
public:
    using value_type = Ref<SceneObject>;

    /// Walks the children, passing over empty slots.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ChildList::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        const_iterator(const value_type* at, const value_type* end) : _at(at), _end(end) { Skip(); }
        reference operator*() const { return *_at; }
        pointer operator->() const { return _at; }
        const_iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at != _end && !*_at) ++_at;
        }
        const value_type* _at = nullptr;
        const value_type* _end = nullptr;
    };
    using iterator = const_iterator;

    const_iterator begin() const { return {_slots.data(), _slots.data() + _slots.size()}; }
    const_iterator end() const { return {_slots.data() + _slots.size(), _slots.data() + _slots.size()}; }
    size_t size() const { return _slots.size() - _holes; }
    bool empty() const { return size() == 0; }
    const value_type& operator[](size_t index) const { return _holes == 0 ? _slots[index] : NthChild(index); }
    const value_type& at(size_t index) const {
        if (index >= size()) throw std::out_of_range("ChildList::at");
        return (*this)[index];
    }
    const value_type& front() const { return *begin(); }
    const value_type& back() const;
    /// A copy, which a loop may walk while it changes the hierarchy.
    std::vector<value_type> ToVector() const { return {begin(), end()}; }
    /// Where `child` lies, or size() if it is not here.
    size_t IndexOf(const SceneObject& child) const;

    /// Both tell the child its slot.
    void push_back(value_type child);
    void insert(size_t index, value_type child);
    /// Empties the child's slot. False if it is not here.
    bool Remove(const SceneObject& child);

private:
    bool Holds(const SceneObject& child) const;
    const value_type& NthChild(size_t index) const;
    /// Closes up the empty slots and tells each child its new slot.
    void Compact();
    /// Closes them up once they are as many as the children.
    void CompactIfSparse() {
        if (_holes > 0 && _holes >= size()) Compact();
    }

    std::vector<value_type> _slots;
    size_t _holes = 0;  ///< Empty slots among _slots.
};

}  // namespace Engine
