/*
 * Keeps children in slots, where removal leaves a hole and growth may close the holes. Each
 * child's _siblingPlace must match its slot, since Holds, Remove and IndexOf find it by that
 * alone.
 */
#include "Engine/Scene/ChildList.h"

#include <algorithm>

#include "Engine/Scene/SceneObject.h"

namespace Engine {

const ChildList::value_type& ChildList::back() const {
    const auto last = std::find_if(_slots.rbegin(), _slots.rend(), [](const value_type& slot) { return bool(slot); });
    if (last == _slots.rend()) throw std::out_of_range("ChildList::back");
    return *last;
}

size_t ChildList::IndexOf(const SceneObject& child) const {
    if (!Holds(child)) return size();
    if (_holes == 0) return child._siblingPlace;
    const auto before = _slots.begin() + child._siblingPlace;
    // In the slots A, empty, C, the child C has place 2 with one hole before it, so its index is
    // 1.
    return child._siblingPlace - static_cast<size_t>(std::count(_slots.begin(), before, nullptr));
}

const ChildList::value_type& ChildList::NthChild(size_t index) const {
    for (const value_type& slot : _slots) {
        if (slot && index-- == 0) return slot;
    }
    throw std::out_of_range("ChildList: no such child");
}

void ChildList::push_back(value_type child) {
    CompactIfSparse();
    child->_siblingPlace = static_cast<uint32_t>(_slots.size());
    _slots.push_back(std::move(child));
}

void ChildList::insert(size_t index, value_type child) {
    // Without holes an index among the children is also a slot, and the loop below can dereference
    // every slot.
    Compact();
    index = std::min(index, _slots.size());
    _slots.insert(_slots.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    for (size_t i = index; i < _slots.size(); ++i) _slots[i]->_siblingPlace = static_cast<uint32_t>(i);
}

bool ChildList::Remove(const SceneObject& child) {
    if (!Holds(child)) return false;
    _slots[child._siblingPlace] = nullptr;
    ++_holes;
    return true;
}

bool ChildList::Holds(const SceneObject& child) const {
    // A place may be left over from a removal or belong to another list, so the slot must also
    // hold this very child.
    return child._siblingPlace < _slots.size() && _slots[child._siblingPlace].Get() == &child;
}

void ChildList::Compact() {
    if (_holes == 0) return;
    size_t kept = 0;
    for (value_type& slot : _slots) {
        if (!slot) continue;
        slot->_siblingPlace = static_cast<uint32_t>(kept);
        // `kept` never passes the slot being read, so no unread child is overwritten.
        if (&_slots[kept] != &slot) _slots[kept] = std::move(slot);
        ++kept;
    }
    _slots.resize(kept);
    _holes = 0;
}

}  // namespace Engine
