#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// A map that iterates in the order of insertion, so that nothing depends on hashes or addresses.
/// Entries lie in one vector: inserting and erasing invalidate iterators and references, and erasing is linear.
/// Small maps, and maps whose key has no std::hash, are searched linearly. Never change a key through an iterator.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert(entry);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator find(const K& key) { return begin() + IndexOf(key); }
    const_iterator find(const K& key) const { return begin() + IndexOf(key); }
    bool contains(const K& key) const { return IndexOf(key) < size(); }
    /// Null when the key is missing.
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(const K& key) const {
        const size_t index = IndexOf(key);
        return index < size() ? &_entries[index].second : nullptr;
    }
    V GetOr(const K& key, V fallback = V()) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }
    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the map");
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    std::vector<K> Keys() const { return Column(&value_type::first); }
    std::vector<V> Values() const { return Column(&value_type::second); }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const K& key, Arguments&&... arguments) {
        if (const auto found = find(key); found != end()) return {found, false};
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        if (size() * 2 > _slots.size())
            Reindex();
        else
            AddSlot(size() - 1);
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }
    /// A key that is already there keeps its place.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        const auto found = find(key);
        if (found == end()) return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }

    iterator erase(const_iterator position) {
        const auto next = _entries.erase(position);
        Reindex();
        return next;
    }
    size_t erase(const K& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    /// `predicate` takes an entry. Returns how many went.
    template <class Predicate>
    size_t EraseIf(Predicate predicate) {
        const size_t count = std::erase_if(_entries, predicate);
        if (count > 0) Reindex();
        return count;
    }
    void clear() {
        _slots.clear();
        _entries.clear();
    }
    void reserve(size_t count) { _entries.reserve(count); }

    /// Order counts.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr size_t LINEAR_LIMIT = 8;
    static constexpr bool IsHashable() { return std::is_default_constructible_v<std::hash<K>>; }

    size_t FirstSlot(const K& key) const {
        // Integers and addresses hash to themselves; the multiplication spreads them over the table.
        if constexpr (IsHashable()) return (std::hash<K>{}(key) * 0x9E3779B97F4A7C15ull >> 32) & (_slots.size() - 1);
        return 0;
    }
    size_t NextSlot(size_t slot) const { return (slot + 1) & (_slots.size() - 1); }

    /// `size()` when the key is missing.
    size_t IndexOf(const K& key) const {
        if (_slots.empty()) {
            size_t index = 0;
            while (index < size() && !(_entries[index].first == key)) ++index;
            return index;
        }
        for (size_t slot = FirstSlot(key); _slots[slot] != 0; slot = NextSlot(slot))
            if (_entries[_slots[slot] - 1].first == key) return _slots[slot] - 1;
        return size();
    }

    void AddSlot(size_t index) {
        size_t slot = FirstSlot(_entries[index].first);
        while (_slots[slot] != 0) slot = NextSlot(slot);
        _slots[slot] = static_cast<uint32_t>(index + 1);
    }

    void Reindex() {
        _slots.clear();
        if (!IsHashable() || size() <= LINEAR_LIMIT) return;
        size_t count = LINEAR_LIMIT;
        while (count < size() * 3) count *= 2;
        _slots.resize(count);
        for (size_t index = 0; index < size(); ++index) AddSlot(index);
    }

    template <class T>
    std::vector<T> Column(T value_type::* member) const {
        std::vector<T> column;
        column.reserve(size());
        for (const value_type& entry : _entries) column.push_back(entry.*member);
        return column;
    }

    std::vector<value_type> _entries;
    std::vector<uint32_t> _slots;  ///< Open addressing: an entry's index plus one, or 0. Empty while searched linearly.
};

}  // namespace Engine
