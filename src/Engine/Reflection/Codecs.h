/*
 * Chooses at compile time how a C++ type is read from JSON, written to it and cloned, by
 * specializing CodecFor. Optionals, lists and maps do little themselves: they call the codec of
 * their element type and pass the same Reader, Writer or Cloner down, so nested types combine
 * freely. Handles are where other objects come in, and they leave finding, writing or mapping the
 * object to that helper. Values travel as void pointers that are cast without a check, so a caller
 * must pass the address of a live object of exactly the codec's type.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Vector.h"
#include "Engine/Reflection/Codec.h"
#include "Engine/Reflection/Enum.h"

namespace Engine {

// Declarations are enough here, because the codecs that need the full types have their functions
// in the .cpp.
struct Color;
struct Rect;
class TimeSpan;
class DateTime;

/// The base of codecs for values that hold no handles, and so are copied by assignment.
template <class T>
struct PlainCodec : Codec {
    void Copy(const void* from, void* to, Cloner&) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};

/// Declares a codec whose three functions are written in a .cpp.
#define DECLARE_CODEC(T)                                                         \
    template <>                                                                  \
    struct CodecFor<T> final : Codec {                                           \
        void Read(const Json& node, void* value, Reader& reader) const override; \
        Json Write(const void* value, Writer& writer) const override;            \
        void Copy(const void* from, void* to, Cloner& cloner) const override;    \
    }

DECLARE_CODEC(bool);
DECLARE_CODEC(uint8_t);
DECLARE_CODEC(int);
DECLARE_CODEC(uint32_t);
DECLARE_CODEC(int64_t);
DECLARE_CODEC(uint64_t);
DECLARE_CODEC(float);
DECLARE_CODEC(double);
DECLARE_CODEC(std::string);
DECLARE_CODEC(Json);
DECLARE_CODEC(Vector2);      ///< [x, y], or one number for both.
// An object with x and y reads too, and is the form that Write makes.
DECLARE_CODEC(Vector2Int);   ///< [x, y]
DECLARE_CODEC(Vector3);      ///< [x, y, z], or one number for all.
DECLARE_CODEC(Vector4);      ///< [x, y, z, w], or one number for all.
DECLARE_CODEC(Quaternion);   ///< Euler angles in degrees, [x, y, z].
DECLARE_CODEC(Color);        ///< "#rrggbb", "#rrggbbaa", [colour, alpha] or [r, g, b, a].
DECLARE_CODEC(Rect);         ///< [x, y, width, height]
DECLARE_CODEC(TimeSpan);     ///< "d.hh:mm:ss", or a number of seconds.
DECLARE_CODEC(DateTime);     ///< ISO 8601.
DECLARE_CODEC(const Type*);  ///< The name of a described type.

namespace Detail {
int64_t ReadEnum(const Json& node, const EnumInfo& info, const Reader& reader);

// Both functions must exist; a type with just one of them does not qualify.
template <class T>
concept HasJsonForm = requires(const T& value, const Json& node) { T::FromJson(node), value.ToJson(); };
// Tests for ReadFrom alone, but CodecFor then calls WriteTo(writer) as well, so a type with the
// first needs the second to compile.
template <class T>
concept ReadsItself = requires(T& value, const Json& node, Reader& reader) { value.ReadFrom(node, reader); };
}  // namespace Detail

/// A name in content, or a list of names for flags; a number in JSON.
template <class E>
    requires std::is_enum_v<E>
struct CodecFor<E> final : PlainCodec<E> {
    void Read(const Json& node, void* value, Reader& reader) const override {
        *static_cast<E*>(value) = static_cast<E>(Detail::ReadEnum(node, EnumOf<E>(), reader));
    }
    // Writes the number, so saved values outlive a renamed enumerator but not a renumbered one.
    Json Write(const void* value, Writer&) const override {
        return static_cast<int64_t>(*static_cast<const E*>(value));
    }
};

/// Structs: by their own functions if they have them, else by their description.
template <class T>
    requires(Described<T> || Detail::HasJsonForm<T> || Detail::ReadsItself<T>)
struct CodecFor<T> final : Codec {
    void Read(const Json& node, void* value, Reader& reader) const override {
        // The order is a priority: ReadFrom wins over FromJson, and both win over a description.
        // FromJson replaces the whole value, while the other two are given the existing one.
        if constexpr (Detail::ReadsItself<T>) {
            static_cast<T*>(value)->ReadFrom(node, reader);
        } else if constexpr (Detail::HasJsonForm<T>) {
            *static_cast<T*>(value) = T::FromJson(node);
        } else {
            reader.ReadFields(node, {&TypeOf<T>(), value});
        }
    }
    Json Write(const void* value, Writer& writer) const override {
        if constexpr (Detail::ReadsItself<T>) {
            return static_cast<const T*>(value)->WriteTo(writer);
        } else if constexpr (Detail::HasJsonForm<T>) {
            return static_cast<const T*>(value)->ToJson();
        } else {
            return writer.WriteFields({&TypeOf<T>(), const_cast<void*>(value)});
        }
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        // The description decides here, even for a type that reads itself, so that handles among
        // its fields go through the cloner. A type without one is assigned whole, and its handles
        // keep their targets.
        if constexpr (Described<T>) {
            cloner.CopyFields({&TypeOf<T>(), const_cast<void*>(from)}, to);
        } else {
            *static_cast<T*>(to) = *static_cast<const T*>(from);
        }
    }
};

namespace Detail {
template <template <class> class Handle, class T>
struct HandleCodec : Codec {
    void Read(const Json& node, void* value, Reader& reader) const override {
        auto& handle = *static_cast<Handle<T>*>(value);
        // The handle's present object is passed in along with the declared type, and whatever
        // comes back is cast to T before it is stored.
        handle = Cast<T>(reader.ReadObject(node, TypeOf<T>(), handle.AsObject()));
    }
    Json Write(const void* value, Writer& writer) const override {
        return writer.WriteObject(static_cast<const Handle<T>*>(value)->AsObject(), TypeOf<T>());
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        const auto& original = *static_cast<const Handle<T>*>(from);
        Handle<T> copy;
        // An empty handle has no object to map, so the empty copy is stored and clears the target.
        // The flag passed to Map is true for Ref and false for Weak.
        if (original) {
            const Ref<Object> mapped = cloner.Map(*original.AsObject(), std::is_same_v<Handle<T>, Ref<T>>);
            copy = mapped == original ? original : Handle<T>(Cast<T>(mapped));
        }
        *static_cast<Handle<T>*>(to) = copy;
    }
};
}  // namespace Detail

template <class T>
struct CodecFor<Ref<T>> final : Detail::HandleCodec<Ref, T> {};
template <class T>
struct CodecFor<Weak<T>> final : Detail::HandleCodec<Weak, T> {};

template <class T>
struct CodecFor<std::optional<T>> final : Codec {
    void Read(const Json& node, void* value, Reader& reader) const override {
        auto& optional = *static_cast<std::optional<T>*>(value);
        // A null that carries a tag is not treated as empty but goes on to the codec of T.
        if (node.IsNull() && node.Tag.empty()) return optional.reset();
        // A value already present is read over in place; an empty optional first gets a default
        // one to read into.
        CodecOf<T>().Read(node, optional ? &*optional : &optional.emplace(), reader);
    }
    Json Write(const void* value, Writer& writer) const override {
        const auto& optional = *static_cast<const std::optional<T>*>(value);
        return optional ? CodecOf<T>().Write(&*optional, writer) : Json();
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        const auto& original = *static_cast<const std::optional<T>*>(from);
        auto& copy = *static_cast<std::optional<T>*>(to);
        if (!original) return copy.reset();
        CodecOf<T>().Copy(&*original, copy ? &*copy : &copy.emplace(), cloner);
    }
};

template <class T>
struct CodecFor<std::vector<T>> final : Codec {
    void Read(const Json& node, void* value, Reader& reader) const override {
        auto& list = *static_cast<std::vector<T>*>(value);
        // Without one of these reasons to clear, items are appended: reading [3] over [1, 2] gives
        // [1, 2, 3].
        if (reader.Replacing || reader.ReplacesCollections || node.IsNull()) list.clear();
        if (node.IsNull()) return;
        size_t index = 0;
        for (const Json& item : node.Items()) {
            T element{};
            // An element is kept only if ReadElement returns true. The index advances either way,
            // so it stays the position in the JSON list, not in the vector.
            if (reader.ReadElement(item, index++, [&] { CodecOf<T>().Read(item, &element, reader); })) {
                list.push_back(std::move(element));
            }
        }
    }
    Json Write(const void* value, Writer& writer) const override {
        Json items = Json::MakeArray();
        for (const T& element : *static_cast<const std::vector<T>*>(value)) {
            items.Append(CodecOf<T>().Write(&element, writer));
        }
        return items;
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        // Built aside and moved in at the end, so the target's old elements are replaced, not
        // added to.
        std::vector<T> copy;
        for (const T& original : *static_cast<const std::vector<T>*>(from)) {
            T element{};
            CodecOf<T>().Copy(&original, &element, cloner);
            copy.push_back(std::move(element));
        }
        *static_cast<std::vector<T>*>(to) = std::move(copy);
    }
};

/// A mapping whose keys are anything that is written as text or a number. An entry whose key names nothing is dropped.
template <class K, class V>
struct CodecFor<OrderedMap<K, V>> final : Codec {
    void Read(const Json& node, void* value, Reader& reader) const override {
        auto& map = *static_cast<OrderedMap<K, V>*>(value);
        // Otherwise entries merge by key: {b: 3, c: 4} over {a: 1, b: 2} gives a 1, b 3, c 4. A
        // matching entry is replaced whole, since its value is read into a fresh element.
        if (reader.Replacing || reader.ReplacesCollections || node.IsNull()) map.clear();
        if (node.IsNull()) return;
        for (const auto& [name, item] : node.Members()) {
            K key{};
            V element{};
            const bool kept = reader.ReadEntry(item, name, [&] {
                // The key is wrapped in a node of its own so that its codec can read it, and
                // borrows the source of its item. It is read before the value.
                Json keyNode(name);
                keyNode.Source = item.Source;
                CodecOf<K>().Read(keyNode, &key, reader);
                CodecOf<V>().Read(item, &element, reader);
            });
            if constexpr (AnyHandle<K>) {
                // An empty handle would be a key that refers to nothing, so the entry is skipped
                // even when ReadEntry kept it.
                if (!key) continue;
            }
            if (kept) map[key] = std::move(element);
        }
    }
    Json Write(const void* value, Writer& writer) const override {
        Json members = Json::MakeObject();
        for (const auto& [key, element] : *static_cast<const OrderedMap<K, V>*>(value)) {
            Json name;
            // The codec of an enumeration would write a number; keys use the enumerator's name
            // instead, or its digits when it has none.
            if constexpr (std::is_enum_v<K>) {
                name = EnumName(key);
            } else {
                name = CodecOf<K>().Write(&key, writer);
            }
            // A key that writes as null has no text to serve as a member name, so its entry is
            // left out.
            if (!name.IsNull()) members.Members().push_back({name.AsString(), CodecOf<V>().Write(&element, writer)});
        }
        return members;
    }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        OrderedMap<K, V> copy;
        for (const auto& [originalKey, original] : *static_cast<const OrderedMap<K, V>*>(from)) {
            K key{};
            CodecOf<K>().Copy(&originalKey, &key, cloner);
            // The key must be complete before copy[key] makes the entry that the value is copied
            // into. Keys that map to one object share an entry.
            CodecOf<V>().Copy(&original, &copy[key], cloner);
        }
        *static_cast<OrderedMap<K, V>*>(to) = std::move(copy);
    }
};

}  // namespace Engine
