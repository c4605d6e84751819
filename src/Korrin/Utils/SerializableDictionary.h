#pragma once

#include <memory>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Codecs.h"
#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Utils {
template <class K = void, class V = void>
class SerializableDictionary;

/// Any serializable dictionary, whatever its key and value types.
template <>
class SerializableDictionary<void, void> {
public:
    virtual ~SerializableDictionary() = default;

    /// The entries that lookups see, as JSON writes them: one object of keys to values.
    virtual Json GetBackingDictionary(Writer& writer) const = 0;

protected:
    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
};

/// An authored or saved lookup table. What is stored is a list of pairs, in the order they were authored or added;
/// lookups go through a map built from it, in which the first pair of a key wins. Later pairs of a key stay in the list
/// and are stored again, so that an author who wrote a key twice loses nothing, but no lookup sees them.
///
/// In content it is a mapping, `{Gold: Icons/Gold}`, or the stored list, `[{Key: Gold, Value: Icons/Gold}, ...]`. In
/// JSON it is an object of what lookups see.
template <class K, class V>
class SerializableDictionary : public SerializableDictionary<> {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;

    /// One stored pair, as authored: "_Key" and "_Value".
    struct SerializableKeyValuePair {
        SerializableKeyValuePair() = default;
        SerializableKeyValuePair(K key, V value) : _Key(std::move(key)), _Value(std::move(value)) {}

        const K& Key() const { return _Key; }
        const V& Value() const { return _Value; }
        bool operator==(const SerializableKeyValuePair&) const = default;

        K _Key{};
        V _Value{};
    };

    SerializableDictionary() : _collections(std::make_shared<Collections>()) {}
    SerializableDictionary(std::initializer_list<value_type> entries) : SerializableDictionary() {
        for (const value_type& entry : entries) Set(entry.first, entry.second);
    }
    /// The entries of a map, in its order.
    SerializableDictionary(const OrderedMap<K, V>& source) : SerializableDictionary() { CopyValuesFrom(source); }
    /// Copies are copies: a template's table is not its clone's.
    SerializableDictionary(const SerializableDictionary& other)
        : _collections(std::make_shared<Collections>(*other._collections)), _keyCollision(other._keyCollision) {}
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) *this = SerializableDictionary(other);
        return *this;
    }
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

    /// Another handle on the same list, map and positions: what either adds, the other sees.
    SerializableDictionary GetCopy() const { return SerializableDictionary(_collections, _keyCollision); }

    // Lookups, of the first pair of each key.
    auto begin() { return Map().begin(); }
    auto end() { return Map().end(); }
    auto begin() const { return Map().begin(); }
    auto end() const { return Map().end(); }
    size_t size() const { return Map().size(); }
    size_t Count() const { return size(); }
    bool empty() const { return Map().empty(); }
    auto find(const K& key) { return Map().find(key); }
    auto find(const K& key) const { return Map().find(key); }
    bool contains(const K& key) const { return !IsNullKey(key) && Map().contains(key); }
    bool ContainsKey(const K& key) const { return contains(key); }
    const V* Find(const K& key) const { return IsNullKey(key) ? nullptr : Map().Find(key); }
    V GetOr(const K& key, V fallback = V()) const { return IsNullKey(key) ? fallback : Map().GetOr(key, fallback); }
    std::optional<V> TryGetValue(const K& key) const {
        const V* value = Find(key);
        return value ? std::optional<V>(*value) : std::nullopt;
    }
    /// Throws std::out_of_range for a key that is missing; a null key gives V().
    V at(const K& key) const { return IsNullKey(key) ? V() : Map().at(key); }
    bool Contains(const value_type& pair) const {
        const V* value = Find(pair.first);
        return value && *value == pair.second;
    }
    /// The keys and values that lookups see, live: a later write shows through them.
    auto Keys() const { return std::views::keys(Map()); }
    auto Values() const { return std::views::values(Map()); }
    /// Set by whoever hands the table out as one not to be written; the table itself does not consult it.
    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool readOnly) { _isReadOnly = readOnly; }
    /// The map that lookups read, which is what JSON stores.
    const OrderedMap<K, V>& GetBackingDictionary() const { return Map(); }
    Json GetBackingDictionary(Writer& writer) const override {
        return CodecOf<OrderedMap<K, V>>().Write(&Map(), writer);
    }
    operator const OrderedMap<K, V>&() const { return GetBackingDictionary(); }

    /// Writes the pairs in order from `arrayIndex` on.
    void CopyTo(std::vector<value_type>* array, int arrayIndex) const {
        if (!array) throw std::invalid_argument("The array cannot be null.");
        if (arrayIndex < 0) throw std::out_of_range("arrayIndex: The starting array index cannot be negative.");
        if (array->size() < static_cast<size_t>(arrayIndex) ||
            array->size() - static_cast<size_t>(arrayIndex) < size()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        std::copy(begin(), end(), array->begin() + arrayIndex);
    }

    // Writes, which keep the list in step.

    /// For code that writes in place, `table[key] = value`: a new key gets its pair now, and the value reaches the
    /// list before the table is next stored.
    /// A null key does nothing: what is written to it goes nowhere.
    V& operator[](const K& key) {
        if (IsNullKey(key)) return _nullKeyValue = V();
        if (!Map().contains(key)) Append(key, V());
        return Map()[key];
    }
    /// Replaces the key's pair, or appends one. A null key does nothing.
    void Set(const K& key, V value) {
        if (IsNullKey(key)) return;
        Map()[key] = value;
        if (const int* index = Indexes().Find(key)) {
            List()[static_cast<size_t>(*index)] = {key, std::move(value)};
        } else {
            Append(key, std::move(value));
        }
    }
    /// Throws std::invalid_argument for a key that is there already; a null key does nothing.
    void Add(const K& key, V value) {
        if (IsNullKey(key)) return;
        if (Map().contains(key)) throw std::invalid_argument("An item with the same key has already been added.");
        Map()[key] = value;
        Append(key, std::move(value));
    }
    void Add(const value_type& pair) { Add(pair.first, pair.second); }
    /// Takes out the key's pair; other pairs of the key stay in the list.
    bool Remove(const K& key) {
        if (IsNullKey(key) || !Map().contains(key)) return false;
        Map().erase(key);
        const int position = *Indexes().Find(key);
        List().erase(List().begin() + position);
        Indexes().erase(key);
        UpdateKeyIndexes(position);
        return true;
    }
    bool Remove(const value_type& pair) { return Contains(pair) && Remove(pair.first); }
    bool erase(const K& key) { return Remove(key); }
    /// The collision flag stays.
    void clear() {
        Map().clear();
        List().clear();
        Indexes().clear();
    }
    void Clear() { clear(); }
    /// Takes out the pairs whose key is null or a destroyed object. Lookups are not touched.
    void ClearNullKeys() {
        for (size_t i = List().size(); i-- > 0;) {
            if (!IsNullKey(List()[i]._Key)) continue;
            List().erase(List().begin() + static_cast<std::ptrdiff_t>(i));
            UpdateKeyIndexes(static_cast<int>(i));
        }
    }
    /// Appends the pairs of the source, then builds the lookups again: a key that was there keeps its value, and the
    /// source's pair for it stays in the list only.
    template <class Source>
    SerializableDictionary& CopyValuesFrom(const Source& source) {
        _keyCollision = false;
        for (const auto& [key, value] : source) List().push_back({key, value});
        UpdateDictFromList();
        return *this;
    }

    /// The stored pairs, collisions included.
    const std::vector<SerializableKeyValuePair>& StoredList() const { return _collections->_List; }
    /// Whether building the lookups met a key twice, or a null key.
    bool KeyCollision() const { return _keyCollision; }
    /// Where in the list each key's pair lies.
    const OrderedMap<K, int>& KeyIndexes() const { return _collections->_keyIndexes; }

    /// Makes the lookups again from the list, as after reading it.
    void RebuildFromList() {
        Map().clear();
        Indexes().clear();
        _keyCollision = false;
        UpdateDictFromList();
    }
    /// Records each key's last pair; nothing calls it in play.
    void UpdateKeyIndexes() {
        Indexes().clear();
        for (size_t i = 0; i < List().size(); ++i) {
            if (!IsNullKey(List()[i]._Key)) Indexes()[List()[i]._Key] = static_cast<int>(i);
        }
    }
    /// Brings values written in place into the list. A key object destroyed since it was written has no pair of its
    /// own any more once ClearNullKeys took it out, so the place it recorded is another key's, or past the list's end.
    void SyncList() const {
        for (const auto& [key, index] : _collections->_keyIndexes) {
            if (IsNullKey(key)) continue;
            _collections->_List[static_cast<size_t>(index)]._Value = *_collections->_dict.Find(key);
        }
    }

    bool operator==(const SerializableDictionary& other) const { return Map() == other.Map(); }

private:
    /// The stored list, the lookups built from it and where in the list each key's pair lies.
    struct Collections {
        std::vector<SerializableKeyValuePair> _List;
        OrderedMap<K, V> _dict;
        OrderedMap<K, int> _keyIndexes;
    };

    SerializableDictionary(std::shared_ptr<Collections> collections, bool keyCollision)
        : _collections(std::move(collections)), _keyCollision(keyCollision) {}

    static bool IsNullKey(const K& key) {
        if constexpr (AnyHandle<K>) {
            return !key;
        } else {
            return false;
        }
    }

    OrderedMap<K, V>& Map() { return _collections->_dict; }
    const OrderedMap<K, V>& Map() const { return _collections->_dict; }
    std::vector<SerializableKeyValuePair>& List() { return _collections->_List; }
    OrderedMap<K, int>& Indexes() { return _collections->_keyIndexes; }

    void Append(const K& key, V value) {
        List().push_back({key, std::move(value)});
        Indexes()[key] = static_cast<int>(List().size() - 1);
    }

    void UpdateDictFromList() {
        for (size_t i = 0; i < List().size(); ++i) {
            const SerializableKeyValuePair& pair = List()[i];
            if (IsNullKey(pair._Key) || Map().contains(pair._Key)) {
                _keyCollision = true;
                continue;
            }
            Map()[pair._Key] = pair._Value;
            Indexes()[pair._Key] = static_cast<int>(i);
        }
    }

    /// After the pair at `position` went, the pairs behind it are one place nearer.
    void UpdateKeyIndexes(int position) {
        for (size_t j = static_cast<size_t>(position); j < List().size(); ++j) {
            const K& key = List()[j]._Key;
            if (IsNullKey(key)) continue;
            if (int* index = Indexes().Find(key); index && *index == static_cast<int>(j) + 1)
                *index = static_cast<int>(j);
        }
    }

    std::shared_ptr<Collections> _collections;
    bool _keyCollision = false;
    bool _isReadOnly = false;
    V _nullKeyValue{};  ///< Where a write in place to a null key lands; never read.
};
}  // namespace Utils

namespace SerializableDictionaryExtensions {

template <class K, class V>
SerializableDictionary<K, V> ToSerializable(const OrderedMap<K, V>& dictionary) {
    return SerializableDictionary<K, V>(dictionary);
}

}  // namespace SerializableDictionaryExtensions

/// How a serializable dictionary is read and written: JSON, and content as a mapping, hold what lookups see; content
/// may also give the stored list, under "List" (or "_List", as a pair's members may be "_Key" and "_Value") or the
/// names that older content used for it.
template <class K, class V>
class SerializableDictionaryConverter : public Codec {
public:
    void Read(const Json& node, void* value, Reader& reader) const override {
        auto& dictionary = *static_cast<SerializableDictionary<K, V>*>(value);
        SerializableDictionary<K, V> read;
        if (const Json* list = StoredList(node)) {
            std::vector<std::pair<K, V>> pairs;
            for (size_t i = 0; i < list->Items().size(); ++i) {
                const Json& item = list->Items()[i];
                std::pair<K, V> pair{};
                const bool kept = reader.ReadElement(item, i, [&] {
                    if (const Json* key = Member(item, {"Key", "_Key", "key"})) {
                        CodecOf<K>().Read(*key, &pair.first, reader);
                    }
                    if (const Json* element = Member(item, {"Value", "_Value", "value"})) {
                        CodecOf<V>().Read(*element, &pair.second, reader);
                    }
                });
                if (kept) pairs.push_back(std::move(pair));
            }
            read.CopyValuesFrom(pairs);
        } else {
            // The value that the member held is replaced, as the converter of a table does.
            OrderedMap<K, V> map;
            CodecOf<OrderedMap<K, V>>().Read(node, &map, reader);
            read.CopyValuesFrom(map);
        }
        dictionary = std::move(read);
    }
    Json Write(const void* value, Writer& writer) const override {
        const SerializableDictionary<>& dictionary = *static_cast<const SerializableDictionary<K, V>*>(value);
        return dictionary.GetBackingDictionary(writer);
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        const auto& source = *static_cast<const SerializableDictionary<K, V>*>(from);
        source.SyncList();
        SerializableDictionary<K, V> copy;
        std::vector<std::pair<K, V>> pairs;
        for (const auto& pair : source.StoredList()) {
            std::pair<K, V>& copied = pairs.emplace_back();
            CodecOf<K>().Copy(&pair._Key, &copied.first, cloner);
            CodecOf<V>().Copy(&pair._Value, &copied.second, cloner);
        }
        copy.CopyValuesFrom(pairs);
        *static_cast<SerializableDictionary<K, V>*>(to) = std::move(copy);
    }

private:
    /// The member under the first of its names that the node has.
    static const Json* Member(const Json& node, std::initializer_list<std::string_view> names) {
        if (!node.IsObject()) return nullptr;
        for (const std::string_view name : names) {
            if (const Json* found = node.Find(name)) return found;
        }
        return nullptr;
    }
    /// The stored list, when the node gives one rather than a mapping.
    static const Json* StoredList(const Json& node) {
        if (node.IsArray()) return &node;
        if (!node.IsObject() || node.Members().size() != 1) return nullptr;
        const Json* list = Member(node, {"List", "_List", "list", "_list", "backingList", "backingDictionary"});
        return list && list->IsArray() ? list : nullptr;
    }
};

/// Drops the pairs whose key object is missing or destroyed.
template <AnyHandle K, class V>
void ClearNullKeys(SerializableDictionary<K, V>& dictionary) {
    dictionary.ClearNullKeys();
}

}  // namespace Korrin

namespace Engine {
template <class K, class V>
struct CodecFor<Korrin::SerializableDictionary<K, V>> final : Korrin::SerializableDictionaryConverter<K, V> {};
}  // namespace Engine
