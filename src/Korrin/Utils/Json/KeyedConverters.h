#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Reflection/Codecs.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

// Give a collection the JSON form {"key": item, ...}, and merge such an object into the items that are there:
//     ListAsDictionaryConverter<AModule, &AModule::Key>::Attach(FIELD(_Modules).Json("modules"));
//     DictionaryConverter<std::string, Ref<AModule>>::Property(type, "modules", &Owner::Map, &Owner::SetMap);
namespace Korrin::inline Utils {

/// An item that names the key under which its list writes it.
class IListAsDictionaryJsonItem : public virtual Object {
public:
    virtual std::string ID() const = 0;
};

/// Changes how JSON reads a field that is a `Collection`. Content and cloning treat the field as before.
template <class Converter, class Collection>
class AKeyedConverter : public Codec {
public:
    static Field& Attach(Field& field) {
        static constexpr Converter converter{};
        if (field.ValueCodec != &CodecOf<Collection>()) throw Exception("The converter does not fit {}", field.Name);
        field.ValueCodec = &converter;
        return field;
    }

    void Read(const Json& node, void* value, Reader& reader) const override {
        if (reader.IsContent()) return CodecOf<Collection>().Read(node, value, reader);
        if (!node.IsNull() && !node.IsObject()) {
            throw JsonException("Unexpected token {} at the start of JSON.", node.KindName());
        }
        Converter::Merge(node, *static_cast<Collection*>(value), reader);
    }
    Json Write(const void* value, Writer& writer) const override { return CodecOf<Collection>().Write(value, writer); }
    void Copy(const void* from, void* to, Cloner& cloner) const override {
        CodecOf<Collection>().Copy(from, to, cloner);
    }

protected:
    ~AKeyedConverter() = default;
};

/// For a map: an entry that is there is filled in place, and keys that the JSON lacks stay. Null empties the map.
template <class K, class V>
class DictionaryConverter final : public AKeyedConverter<DictionaryConverter<K, V>, OrderedMap<K, V>> {
public:
    /// A JSON member that is a map made from its owner, `Property(type, "modules", &Building::Map, &Building::SetMap)`:
    /// the JSON is merged into the map that `get` makes, which is then handed to `set`.
    template <class T, class Getter, class Setter>
    static Field& Property(TypeBuilder<T>& type, std::string jsonName, Getter get, Setter set) {
        Field& field = type.Property(std::move(jsonName), get, set);
        field.ReadProperty = [get, set](void* self, const Json& node, Reader& reader) {
            static constexpr DictionaryConverter converter{};
            T& owner = *static_cast<T*>(self);
            OrderedMap<K, V> map = std::invoke(get, owner);
            converter.Read(node, &map, reader);
            std::invoke(set, owner, std::move(map));
        };
        return field;
    }

    static void Merge(const Json& node, OrderedMap<K, V>& map, Reader& reader) {
        if (node.IsNull()) return map.clear();
        for (const auto& [name, item] : node.Members()) {
            K key{};
            CodecOf<K>().Read(Json(name), &key, reader);
            V element = map.GetOr(key);
            CodecOf<V>().Read(item, &element, reader);
            map[key] = std::move(element);
        }
    }
};

/// For a list of objects, keyed by `KEY_OF`: a known key fills its item in place, and a new one is appended.
template <class T, auto KEY_OF = &T::ID>
class ListAsDictionaryConverter final
    : public AKeyedConverter<ListAsDictionaryConverter<T, KEY_OF>, std::vector<Ref<T>>> {
public:
    static void Merge(const Json& node, std::vector<Ref<T>>& list, Reader& reader) {
        if (node.IsNull()) return;
        const OrderedMap<std::string, Ref<T>> known = ByKey(list);
        for (const auto& [key, body] : node.Members()) {
            if (const Ref<T> existing = known.GetOr(key)) {
                reader.ReadFields(body, existing->Reflect());
            } else if (Ref<T> item = Cast<T>(reader.ReadObject(body, TypeOf<T>(), nullptr))) {
                list.push_back(std::move(item));
            }
        }
    }

    Json Write(const void* value, Writer& writer) const override {
        const auto keyed = ByKey(*static_cast<const std::vector<Ref<T>>*>(value));
        return CodecOf<OrderedMap<std::string, Ref<T>>>().Write(&keyed, writer);
    }

private:
    static OrderedMap<std::string, Ref<T>> ByKey(const std::vector<Ref<T>>& list) {
        OrderedMap<std::string, Ref<T>> keyed;
        for (const Ref<T>& item : list) {
            const std::string key(std::invoke(KEY_OF, *item));
            if (!keyed.emplace(key, item).second) throw JsonException("Two items have the key '{}'", key);
        }
        return keyed;
    }
};

}  // namespace Korrin::inline Utils
